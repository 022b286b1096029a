/*
 * Loads the store library once per process and makes objects from it through its exported
 * class-object entry. CreateObject takes the path set by SetDllPath, or else the library file
 * beside the running executable, refuses a relative path, opens the library on first use and
 * reuses the handle on later calls. It then asks DllGetClassObject for a factory and the factory
 * for an instance. CreateSession also requires the session interface. One lock guards the path and
 * the handle, so a path set after the first load has no effect.
 */
#include "split/RedemptionLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/DebugTrace.h"

namespace pelmora {
namespace {

// Longest line TraceLastError logs; longer lines are cut to this length.
constexpr size_t kMaxDebugLine = 1024;

// The running executable's folder with its trailing slash, e.g. "/opt/pelmora/run" gives
// "/opt/pelmora/"; empty when the link cannot be read or holds no slash.
std::string ExecutableFolder() {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    std::string path = executable.string();
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void TraceCreateInstanceFailure(pststore::DispatchStatus status) {
    if (status == pststore::DispatchStatus::WrongOsForApp) {
        OutputDebugLine(
            "IClassFactory.CreateInstance returned CO_E_WRONGOSFORAPP.\nMake sure the bitness of "
            "your application and the MAPI system/Outlook match\n");
        return;
    }
    char line[64];
    std::snprintf(line, sizeof line, "IClassFactory.CreateInstance returned %08x\n",
                  static_cast<unsigned>(status));
    OutputDebugLine(line);
}

}  // namespace

void TraceLastError(const std::string& functionName) {
    // errno is saved first, because the calls that follow may change it.
    int error = errno;
    const char* loaderText = dlerror();
    // The loader's message is used when it has one; otherwise the text for the saved errno.
    std::string text = loaderText ? loaderText : std::strerror(error);
    char head[64];
    std::snprintf(head, sizeof head, "0x%08x", static_cast<unsigned>(error));
    std::string line = "Function=" + functionName + ", errno=" + head + ", msg=\"" + text + "\"";
    if (line.size() > kMaxDebugLine) line.resize(kMaxDebugLine);
    OutputDebugLine(line);
}

void RedemptionLoader::SetDllPath(const std::string& path) {
    std::lock_guard guard(Lock);
    DllPath = path;
}

pststore::DispatchObjectPtr RedemptionLoader::CreateObject(const pststore::DispatchGuid& classId) {
    std::lock_guard guard(Lock);
    if (Module == nullptr) {
        // When the executable's folder is unknown, this leaves just the file name, which the check
        // below then refuses.
        if (DllPath.empty()) DllPath = ExecutableFolder() + pststore::kLibraryFileName;
        if (!std::filesystem::path(DllPath).is_absolute()) {
            // A relative name would make dlopen search the library path: refuse it.
            dlerror();
            errno = EINVAL;
            TraceLastError("dlopen");
            return nullptr;
        }
        // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
        Module = dlopen(DllPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (Module == nullptr) {
            TraceLastError("dlopen");
            return nullptr;
        }
    }
    // Clears the loader's message, so a failure traced below is this lookup's.
    dlerror();
    auto getClassObject =
        reinterpret_cast<pststore::GetClassObjectFunction>(dlsym(Module, "DllGetClassObject"));
    if (getClassObject == nullptr) {
        TraceLastError("dlsym");
        return nullptr;
    }
    pststore::DispatchClassFactory* factory = nullptr;
    auto status = static_cast<pststore::DispatchStatus>(
        getClassObject(&classId, &pststore::kClassFactoryInterfaceId, &factory));
    // A failed factory request returns null without a trace.
    if (!pststore::Succeeded(status) || factory == nullptr) return nullptr;
    pststore::CreateResult created = factory->CreateInstance(pststore::kUnknownInterfaceId);
    if (!pststore::Succeeded(created.Status)) {
        TraceCreateInstanceFailure(created.Status);
        return nullptr;
    }
    return created.Object;
}

pststore::DispatchObjectPtr RedemptionLoader::CreateSession(const pststore::DispatchGuid& classId) {
    pststore::DispatchObjectPtr object = CreateObject(classId);
    if (object == nullptr || !object->SupportsInterface(pststore::kSessionInterfaceId))
        return nullptr;
    return object;
}

RedemptionLoader& RedemptionLoader::Process() {
    // Built on first use; C++ makes this initialisation thread-safe.
    static RedemptionLoader loader;
    return loader;
}

std::string PstStoreLibraryPath(const std::string& exePath64Bit) {
    if (exePath64Bit.empty()) return {};
    std::string path = exePath64Bit;
    // Adds the separator only when the folder lacks one.
    if (path.back() != '/') path += '/';
    return path + pststore::kLibraryFileName;
}

void SetRedemptionDllPath(const std::string& path) { RedemptionLoader::Process().SetDllPath(path); }

pststore::DispatchObjectPtr CreateRdoSession(pststore::DispatchGuid classId) {
    return RedemptionLoader::Process().CreateSession(classId);
}

}  // namespace pelmora
