// A small library for the loader's tests, built once per mode: a working session class, no
// exported factory, a factory that refuses the class, and factories whose creation fails.
#include "pststore/Dispatch.h"

using namespace pelmora::pststore;

namespace {

// Answers only a Get of the one member id, with the text the loader test reads back; any other id
// or call kind gives UnknownMember with an empty value.
class FixtureObject final : public DispatchObject {
  public:
    DispatchResult Invoke(DispatchId id, CallKind kind,
                          std::span<const DispatchValue>) noexcept override {
        if (id == 0x6002001D && kind == CallKind::Get)
            return {DispatchStatus::Ok, std::string("fixture")};
        return {DispatchStatus::UnknownMember, {}};
    }
    // Under FIXTURE_NOT_A_SESSION only the unknown interface is claimed, so an object can be made
    // but cannot serve as a session.
    bool SupportsInterface(const DispatchGuid& interfaceId) const noexcept override {
#ifdef FIXTURE_NOT_A_SESSION
        return interfaceId == kUnknownInterfaceId;
#else
        return interfaceId == kUnknownInterfaceId || interfaceId == kSessionInterfaceId;
#endif
    }
};

class FixtureFactory final : public DispatchClassFactory {
  public:
    // The class id asked for is ignored; FIXTURE_WRONG_OS and FIXTURE_FAILING each fail creation
    // with their own status and no object.
    CreateResult CreateInstance(const DispatchGuid&) noexcept override {
#if defined(FIXTURE_WRONG_OS)
        return {DispatchStatus::WrongOsForApp, nullptr};
#elif defined(FIXTURE_FAILING)
        return {DispatchStatus::Failed, nullptr};
#else
        return {DispatchStatus::Ok, std::make_shared<FixtureObject>()};
#endif
    }
};

}  // namespace

#ifdef FIXTURE_NO_FACTORY
// Exports a symbol other than DllGetClassObject, so the library opens but looking up the factory
// fails.
extern "C" __attribute__((visibility("default"))) int SomethingElse() { return 0; }
#else
extern "C" __attribute__((visibility("default"))) uint32_t DllGetClassObject(
    const DispatchGuid* classId, const DispatchGuid*, DispatchClassFactory** factory) {
#ifdef FIXTURE_REFUSING
    (void)classId;
    (void)factory;
    // Refuses every class and leaves *factory as the caller set it.
    return uint32_t(DispatchStatus::ClassNotAvailable);
#else
    if (*classId != kSessionClassId) return uint32_t(DispatchStatus::ClassNotAvailable);
    // A function-local static, so every call hands out the same factory, alive as long as the
    // library stays loaded.
    static FixtureFactory fixtureFactory;
    *factory = &fixtureFactory;
    return uint32_t(DispatchStatus::Ok);
#endif
}
#endif
