#include "platform/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace eng {

namespace {

// The claims this process holds, by folder; a forked child starts with none of its own.
struct Claims {
  pid_t owner = 0;
  std::map<std::filesystem::path, std::weak_ptr<FolderLock>> held;
};

Claims& claims() {
  static Claims c;
  if (c.owner != getpid()) {
    c.owner = getpid();
    c.held.clear();
  }
  return c;
}

std::mutex claims_mutex;

}  // namespace

std::shared_ptr<FolderLock> FolderLock::claim(const std::filesystem::path& data_dir, std::string& why, bool& in_use) {
  in_use = false;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::weakly_canonical(data_dir, ec);
  if (ec) folder = std::filesystem::absolute(data_dir, ec);

  std::lock_guard<std::mutex> guard(claims_mutex);
  Claims& c = claims();
  if (auto it = c.held.find(folder); it != c.held.end())
    if (std::shared_ptr<FolderLock> existing = it->second.lock()) return existing;

  const std::filesystem::path file = folder / kFileName;
  // Never through a link planted in the folder; the file is the player's alone.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  // The lock needs no write access: a read-only folder (or a lock file of another user) is
  // still claimed, and the store then finds it cannot write.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = "cannot open the lock file " + file.string() + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "the lock file " + file.string() + " is not a regular file";
    return nullptr;
  }
  if (st.st_uid == geteuid() && (st.st_mode & 077) != 0) fchmod(fd, 0600);
  int rc;
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    in_use = error == EWOULDBLOCK;
    why = in_use ? "the data folder " + folder.string() + " is in use by another copy of the game"
                 : "cannot lock " + file.string() + " (" + std::strerror(error) + ")";
    return nullptr;
  }
  std::shared_ptr<FolderLock> lock(new FolderLock(fd, folder));
  c.held[folder] = lock;
  return lock;
}

FolderLock::~FolderLock() { ::close(fd_); }  // closing the last descriptor drops the lock

}  // namespace eng
