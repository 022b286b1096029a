#pragma once
// Runs one job per piece of a file on several threads and hands the results to the calling
// thread in piece order, so that whatever the results feed (index rows, counts) comes out
// exactly as a single pass from the first piece to the last would make it.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pelmora {

// Threads worth using for the pieces of one file: the machine's cores, at most eight.
inline unsigned PieceThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

// work(piece, worker) runs on up to `threads` threads (worker 0 .. threads-1 names the thread,
// so that each can keep its own buffers); consume(piece, result) runs on the calling thread
// for pieces 0, 1, 2 ... in order and returns false to stop: no further piece is started and
// the call returns false once the running ones are done. At most twice as many results as
// threads wait for their turn. An exception thrown by work reaches the caller in its
// piece's turn.
template <class Result, class Work, class Consume>
bool ForEachPieceInOrder(std::size_t count, unsigned threads, Work work, Consume consume) {
    threads = std::max(1u, static_cast<unsigned>(std::min<std::size_t>(threads, count)));
    if (threads == 1) {
        for (std::size_t piece = 0; piece < count; ++piece) {
            Result result = work(piece, 0u);
            if (!consume(piece, result)) return false;
        }
        return true;
    }
    struct Slot {
        std::optional<Result> Value;
        std::exception_ptr Error;
        bool Ready = false;
    };
    const std::size_t window = std::size_t{threads} * 2;
    std::vector<Slot> slots(window);
    std::mutex lock;
    std::condition_variable roomForWork;  // a result was taken, or the run stops
    std::condition_variable resultReady;
    std::size_t next = 0;      // first piece not yet started
    std::size_t consumed = 0;  // pieces handed to consume
    bool stop = false;

    auto run = [&](unsigned worker) {
        for (;;) {
            std::size_t piece;
            {
                std::unique_lock guard(lock);
                roomForWork.wait(guard,
                                 [&] { return stop || next >= count || next < consumed + window; });
                if (stop || next >= count) return;
                piece = next++;
            }
            Slot done;
            try {
                done.Value.emplace(work(piece, worker));
            } catch (...) {
                done.Error = std::current_exception();
            }
            done.Ready = true;
            {
                std::lock_guard guard(lock);
                slots[piece % window] = std::move(done);
            }
            resultReady.notify_one();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned worker = 0; worker < threads; ++worker) pool.emplace_back(run, worker);

    bool completed = true;
    std::exception_ptr error;
    for (std::size_t piece = 0; piece < count; ++piece) {
        Slot turn;
        {
            std::unique_lock guard(lock);
            resultReady.wait(guard, [&] { return slots[piece % window].Ready; });
            turn = std::move(slots[piece % window]);
            slots[piece % window] = Slot{};
            ++consumed;
        }
        roomForWork.notify_one();
        bool goOn = false;
        if (turn.Error) {
            error = turn.Error;
        } else {
            try {
                goOn = consume(piece, *turn.Value);
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (!goOn) {
            completed = false;
            break;
        }
    }
    {
        std::lock_guard guard(lock);
        stop = true;
    }
    roomForWork.notify_all();
    for (std::thread& thread : pool) thread.join();
    if (error) std::rethrow_exception(error);
    return completed;
}

}  // namespace pelmora
