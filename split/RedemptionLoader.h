#pragma once
// Loads the output store library (pststore) and creates its session object. The library is
// loaded once, by absolute path, and stays loaded for the life of the process; objects are
// created through its exported class factory. Failures go to the debug trace and give null.
#include <mutex>
#include <string>

#include "pststore/Dispatch.h"

namespace pelmora {

class RedemptionLoader {
  public:
    // Stores the library path for the next creation; no effect once the library is loaded.
    void SetDllPath(const std::string& path);
    // Loads the library when needed (from the stored path, or the executable's own folder when
    // none is stored) and creates one object of the class. Null on any failure.
    pststore::DispatchObjectPtr CreateObject(const pststore::DispatchGuid& classId);
    // CreateObject, then asks for the session interface; null when either fails.
    pststore::DispatchObjectPtr CreateSession(const pststore::DispatchGuid& classId);

    // The loader of the process, behind the free functions below.
    static RedemptionLoader& Process();

  private:
    std::mutex Lock;
    std::string DllPath;
    void* Module = nullptr;
};

// The library path for the folder named by the ExePath64Bit setting: the folder with the
// library's file name appended, or empty (the executable's folder) when the setting is empty.
std::string PstStoreLibraryPath(const std::string& exePath64Bit);

void SetRedemptionDllPath(const std::string& path);
pststore::DispatchObjectPtr CreateRdoSession(pststore::DispatchGuid classId);

// One debug line naming the failed function with errno and the last loader error text.
void TraceLastError(const std::string& functionName);

}  // namespace pelmora
