#pragma once
// One running program per user: a lock file in the user's runtime folder. The lock of a
// process that no longer runs (a crash) is taken over.
#include <QLockFile>
#include <QString>
#include <memory>

namespace pelmora {

class SingleInstance {
  public:
    // lockPath: the lock file; by default "pelmora.lock" in the user's runtime folder.
    explicit SingleInstance(QString lockPath = DefaultLockPath());
    // True when this process now holds the lock.
    bool Acquire();
    void Release();
    static QString DefaultLockPath();

  private:
    std::unique_ptr<QLockFile> lock_;
};

// The warning of a second start, in the language of the stored LanguageType.
QString SecondInstanceMessage(int languageIndex);

}  // namespace pelmora
