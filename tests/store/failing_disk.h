/*
 * Puts a thin layer between SQLite and its default file system so that a test can make writes fail
 * at a chosen moment. install() registers a copy of the default whose open hook places the real
 * file right behind a small header and gives SQLite a table of forwarding methods. Each forwarder
 * finds the real file from the header, and the write forwarder looks at the shared flag first.
 * Because the flag is read on each write, setting it also affects files that are already open.
 * install() has to run before the store is opened, since a connection keeps the file system it was
 * opened with.
 */
#pragma once
// A disk that fills up on demand, for the store tests: an SQLite file system, made the
// default, that passes every call to the real one except writes (and growing a file) while
// FailingDisk::full is set; those fail with SQLITE_FULL, as a full disk makes them fail.

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace eng::testing {

class FailingDisk {
 public:
  static inline std::atomic<bool> full{false};

  // Installs the failing file system as SQLite's default, once per process.
  static void install() {
    // The static initialiser runs once however often install() is called. A second run would find
    // this file system as the default, take it for the real one, and open() would then call itself
    // without end.
    static const bool installed = [] {
      real_ = sqlite3_vfs_find(nullptr);
      // Starting from a copy keeps the default's other entries, such as delete and access, and its
      // private data.
      vfs_ = *real_;
      vfs_.zName = "pb_failing_disk";
      // SQLite allocates this many bytes for each open file, so the size must cover the header and
      // the real file's own structure behind it.
      vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
      vfs_.xOpen = open;
      return sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
    }();
    (void)installed;
  }

 private:
  struct File {
    sqlite3_file base;
    // The real file begins at the first byte after this header, inside the space that szOsFile
    // reserved.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    File* f = of(file);
    const int rc = real_->xOpen(real_, name, f->real(), flags, out_flags);
    if (rc != SQLITE_OK || f->real()->pMethods == nullptr) {
      // A null method table tells SQLite that there is nothing to close.
      f->base.pMethods = nullptr;
      return rc;
    }
    // Copying the real table keeps its version number, which tells SQLite which of the later
    // methods it may call.
    methods_ = *f->real()->pMethods;
    methods_.xClose = [](sqlite3_file* x) {
      const int r = of(x)->real()->pMethods->xClose(of(x)->real());
      x->pMethods = nullptr;
      return r;
    };
    methods_.xRead = [](sqlite3_file* x, void* buf, int n, sqlite3_int64 at) {
      return of(x)->real()->pMethods->xRead(of(x)->real(), buf, n, at);
    };
    methods_.xWrite = [](sqlite3_file* x, const void* buf, int n, sqlite3_int64 at) {
      // Returning before the call is passed on means that none of the refused bytes reach the
      // file.
      if (full) return SQLITE_FULL;
      return of(x)->real()->pMethods->xWrite(of(x)->real(), buf, n, at);
    };
    methods_.xTruncate = [](sqlite3_file* x, sqlite3_int64 size) {
      return of(x)->real()->pMethods->xTruncate(of(x)->real(), size);
    };
    methods_.xSync = [](sqlite3_file* x, int sync_flags) {
      return of(x)->real()->pMethods->xSync(of(x)->real(), sync_flags);
    };
    methods_.xFileSize = [](sqlite3_file* x, sqlite3_int64* size) {
      return of(x)->real()->pMethods->xFileSize(of(x)->real(), size);
    };
    methods_.xLock = [](sqlite3_file* x, int l) { return of(x)->real()->pMethods->xLock(of(x)->real(), l); };
    methods_.xUnlock = [](sqlite3_file* x, int l) { return of(x)->real()->pMethods->xUnlock(of(x)->real(), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* x, int* r) {
      return of(x)->real()->pMethods->xCheckReservedLock(of(x)->real(), r);
    };
    methods_.xFileControl = [](sqlite3_file* x, int op, void* arg) {
      return of(x)->real()->pMethods->xFileControl(of(x)->real(), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* x) { return of(x)->real()->pMethods->xSectorSize(of(x)->real()); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* x) {
      return of(x)->real()->pMethods->xDeviceCharacteristics(of(x)->real());
    };
    methods_.xShmMap = [](sqlite3_file* x, int page, int size, int extend, void volatile** p) {
      return of(x)->real()->pMethods->xShmMap(of(x)->real(), page, size, extend, p);
    };
    methods_.xShmLock = [](sqlite3_file* x, int offset, int n, int lock_flags) {
      return of(x)->real()->pMethods->xShmLock(of(x)->real(), offset, n, lock_flags);
    };
    methods_.xShmBarrier = [](sqlite3_file* x) { of(x)->real()->pMethods->xShmBarrier(of(x)->real()); };
    methods_.xShmUnmap = [](sqlite3_file* x, int del) {
      return of(x)->real()->pMethods->xShmUnmap(of(x)->real(), del);
    };
    methods_.xFetch = [](sqlite3_file* x, sqlite3_int64 at, int n, void** p) {
      return of(x)->real()->pMethods->xFetch(of(x)->real(), at, n, p);
    };
    methods_.xUnfetch = [](sqlite3_file* x, sqlite3_int64 at, void* p) {
      return of(x)->real()->pMethods->xUnfetch(of(x)->real(), at, p);
    };
    f->base.pMethods = &methods_;
    return SQLITE_OK;
  }

  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  // SQLite keeps a pointer to this table for as long as a file is open, so it must not live on the
  // stack of open().
  static inline sqlite3_io_methods methods_{};
};

}  // namespace eng::testing
