/*
 * Drives RedemptionLoader against fixture libraries and bad paths: every failed creation must give
 * null and exactly one debug line, except a factory refusing the class, which must stay silent.
 * TraceCapture swaps in a sink that gathers debug lines and puts the previous sink back when it
 * goes out of scope, so each case sees only its own lines. Further tests fix where the loader
 * looks with no path, that a failed load can be retried while a loaded library is kept, and how
 * the library path is built from a folder setting.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/DebugTrace.h"
#include "split/RedemptionLoader.h"

namespace pelmora {
namespace {

using pststore::kSessionClassId;

std::string Fixture(const std::string& name) {
    // For example, "working" gives LOADER_FIXTURE_DIR + "/libloader_fixture_working.so"; each name
    // is one mode of the fixture library.
    return std::string(LOADER_FIXTURE_DIR) + "/libloader_fixture_" + name + ".so";
}

// Collects the debug lines written while it lives.
class TraceCapture {
  public:
    TraceCapture()
        : Previous(SetDebugLineSink([this](const std::string& line) { Lines.push_back(line); })) {}
    ~TraceCapture() { SetDebugLineSink(Previous); }
    std::vector<std::string> Lines;

  private:
    DebugLineSink Previous;
};

struct FailingLoad {
    const char* Case;
    std::string Path;
    std::string TracedStart;  // how the one debug line starts
    // An empty TracedPart matches any line, since find("") gives 0; the failing-creation case
    // checks only the start.
    std::string TracedPart;   // and something it must hold
};

TEST(RedemptionLoader, EveryFailedCreationGivesNullAndOneDebugLine) {
    const std::vector<FailingLoad> cases = {
        {"missing file", "/nonexistent/folder/libpststore.so", "Function=dlopen",
         "/nonexistent/folder/libpststore.so"},
        {"relative path", "libpststore.so", "Function=dlopen", "Invalid argument"},
        {"no factory symbol", Fixture("no_factory"), "Function=dlsym", "DllGetClassObject"},
        {"wrong bitness", Fixture("wrong_os"),
         "IClassFactory.CreateInstance returned CO_E_WRONGOSFORAPP", "bitness of your application"},
        {"failing creation", Fixture("failing"), "IClassFactory.CreateInstance returned 80004005",
         ""},
    };
    for (const FailingLoad& failing : cases) {
        SCOPED_TRACE(failing.Case);
        TraceCapture trace;
        RedemptionLoader loader;
        loader.SetDllPath(failing.Path);
        EXPECT_EQ(loader.CreateObject(kSessionClassId), nullptr);
        ASSERT_EQ(trace.Lines.size(), 1u);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(trace.Lines[0].rfind(failing.TracedStart, 0), 0u) << trace.Lines[0];
        EXPECT_NE(trace.Lines[0].find(failing.TracedPart), std::string::npos) << trace.Lines[0];
    }
}

TEST(RedemptionLoader, AFactoryThatRefusesTheClassGivesNullSilently) {
    TraceCapture trace;
    RedemptionLoader loader;
    loader.SetDllPath(Fixture("refusing"));
    EXPECT_EQ(loader.CreateObject(kSessionClassId), nullptr);
    EXPECT_TRUE(trace.Lines.empty());
}

TEST(RedemptionLoader, NoStoredPathLooksBesideTheExecutable) {
    TraceCapture trace;
    RedemptionLoader loader;
    EXPECT_EQ(loader.CreateObject(kSessionClassId), nullptr);
    ASSERT_EQ(trace.Lines.size(), 1u);
    // readlink does not NUL-terminate, so the buffer is zeroed and one byte is kept back; the
    // folder keeps its trailing slash to join with the library name.
    char executable[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
    std::string folder(executable);
    folder.resize(folder.rfind('/') + 1);
    EXPECT_NE(trace.Lines[0].find(folder + "libpststore.so"), std::string::npos) << trace.Lines[0];
}

TEST(RedemptionLoader, AFailedLoadIsRetriedAndALoadedLibraryIsKept) {
    RedemptionLoader loader;
    loader.SetDllPath("/nonexistent/libpststore.so");
    EXPECT_EQ(loader.CreateSession(kSessionClassId), nullptr);
    loader.SetDllPath(Fixture("working"));
    auto session = loader.CreateSession(kSessionClassId);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(*session->Invoke(0x6002001D, pststore::CallKind::Get, {}).Value.AsText(), "fixture");

    // Once loaded, another path changes nothing.
    loader.SetDllPath("/nonexistent/libpststore.so");
    EXPECT_NE(loader.CreateSession(kSessionClassId), nullptr);
}

TEST(RedemptionLoader, SessionNeedsTheSessionClassAndInterface) {
    RedemptionLoader working;
    working.SetDllPath(Fixture("working"));
    // The interface id is passed where a class id goes; the working factory's DllGetClassObject
    // refuses any class but kSessionClassId.
    EXPECT_EQ(working.CreateSession(pststore::kUnknownInterfaceId), nullptr);

    RedemptionLoader notASession;
    notASession.SetDllPath(Fixture("not_a_session"));
    // The object is made, but it does not claim the session interface, so CreateSession refuses
    // it.
    EXPECT_NE(notASession.CreateObject(kSessionClassId), nullptr);
    EXPECT_EQ(notASession.CreateSession(kSessionClassId), nullptr);
}

TEST(RedemptionLoader, LibraryPathFollowsTheSetting) {
    // An empty setting gives an empty path, not a bare file name; a trailing slash is not doubled.
    EXPECT_EQ(PstStoreLibraryPath(""), "");
    EXPECT_EQ(PstStoreLibraryPath("/opt/pelmora"), "/opt/pelmora/libpststore.so");
    EXPECT_EQ(PstStoreLibraryPath("/opt/pelmora/"), "/opt/pelmora/libpststore.so");
}

}  // namespace
}  // namespace pelmora
