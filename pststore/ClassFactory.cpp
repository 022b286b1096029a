// The library's one exported entry point: the class factory of the session.
#include "pststore/DispatchModel.h"

namespace pelmora::pststore {
namespace {

class SessionFactory final : public DispatchClassFactory {
  public:
    // Each call builds a new session and asks that session whether it offers the interface. The
    // object therefore exists before the answer and is dropped on NoInterface.
    CreateResult CreateInstance(const DispatchGuid& interfaceId) noexcept override {
        try {
            auto session = std::make_shared<SessionObject>();
            if (!session->SupportsInterface(interfaceId))
                return {DispatchStatus::NoInterface, nullptr};
            return {DispatchStatus::Ok, std::move(session)};
        } catch (...) {
            // Any exception, a failed allocation included, comes back as Failed, so none crosses
            // the noexcept boundary.
            return {DispatchStatus::Failed, nullptr};
        }
    }
};

}  // namespace
}  // namespace pelmora::pststore

extern "C" __attribute__((visibility("default"))) uint32_t DllGetClassObject(
    const pelmora::pststore::DispatchGuid* classId,
    const pelmora::pststore::DispatchGuid* interfaceId,
    pelmora::pststore::DispatchClassFactory** factory) {
    using namespace pelmora::pststore;
    if (classId == nullptr || interfaceId == nullptr || factory == nullptr) {
        return uint32_t(DispatchStatus::Failed);
    }
    *factory = nullptr;
    // *factory was cleared just before, so this refusal and the next one leave it null.
    if (*classId != kSessionClassId) return uint32_t(DispatchStatus::ClassNotAvailable);
    if (*interfaceId != kClassFactoryInterfaceId) return uint32_t(DispatchStatus::NoInterface);
    // One function-local static factory serves every caller for the library's lifetime, and the
    // caller gets a plain pointer to it.
    static SessionFactory sessionFactory;
    *factory = &sessionFactory;
    return uint32_t(DispatchStatus::Ok);
}
