/*
 * Puts a SQLite VFS in front of the default one and passes its calls on, except that opens and
 * writes of files in the watched folder can be made to fail. The constructor registers it as the
 * default, so databases opened afterwards without naming a VFS go through it, and set() switches
 * the fault while they are open. The callbacks find the object through the static pointer active,
 * so it must outlive every connection opened through it.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace zubrix {

// Makes the local stores of one folder behave as on a disk that is full or has turned read-only, from the
// moment a test says so, through SQLite's file layer. Every other database of the process (the development
// server's) is untouched. One at a time.
class FailingDisk {
public:
    enum class Fault { NONE, FULL, READ_ONLY };

    explicit FailingDisk(std::string folder) : folder(std::move(folder)) {
        if (active) throw std::logic_error("one failing disk at a time");
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        // The copy above brings along the plain fields, such as the longest path. Version 1 keeps
        // SQLite from calling the entries of later versions, which would still be the real VFS's
        // own functions.
        vfs.iVersion = 1;
        // SQLite allocates szOsFile bytes for each open file, so this asks for a File with the
        // real VFS's file object directly behind it.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.zName = "failing-disk";
        vfs.pNext = nullptr;
        vfs.xOpen = &open;
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            return active->real->xDelete(active->real, name, syncDir);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
            return active->real->xAccess(active->real, name, flags, result);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            return active->real->xFullPathname(active->real, name, size, out);
        };
        vfs.xDlOpen = [](sqlite3_vfs*, const char* name) {
            return active->real->xDlOpen(active->real, name);
        };
        vfs.xDlError = [](sqlite3_vfs*, int size, char* out) {
            active->real->xDlError(active->real, size, out);
        };
        vfs.xDlSym = [](sqlite3_vfs*, void* handle, const char* symbol) {
            return active->real->xDlSym(active->real, handle, symbol);
        };
        vfs.xDlClose = [](sqlite3_vfs*, void* handle) { active->real->xDlClose(active->real, handle); };
        vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) {
            return active->real->xRandomness(active->real, size, out);
        };
        vfs.xSleep = [](sqlite3_vfs*, int micro) { return active->real->xSleep(active->real, micro); };
        vfs.xCurrentTime = [](sqlite3_vfs*, double* now) {
            return active->real->xCurrentTime(active->real, now);
        };
        vfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
            return active->real->xGetLastError(active->real, size, out);
        };
        // Set before registering, because from then on an open may arrive in the callbacks, which
        // use it at once. A failed registration clears it, so that another object can be tried.
        active = this;
        if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) {
            active = nullptr;
            throw std::runtime_error("the failing disk cannot be installed");
        }
    }
    // SQLite holds the address of vfs and the callbacks that of this object, so neither may move
    // or be copied.
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs);
        // Registering a VFS that is already known only makes it the default again, so later opens
        // go straight to the real one.
        sqlite3_vfs_register(real, 1);
        active = nullptr;
    }

    // Takes effect from the next open or write, also for files that are already open.
    void set(Fault fault) { this->fault = fault; }
    // Writes into the folder that the fault turned away.
    int refusedWrites() const { return refused; }

private:
    // SQLite knows only the base, which must stay the first member for the casts between File and
    // sqlite3_file to hold. The pointer real leads just past this struct, into the same
    // allocation.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool watched;
    };

    static sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* own = reinterpret_cast<File*>(file);
        // SQLite calls xClose even after a failed open if the methods are set, so they stay null
        // until the real open has succeeded.
        own->base.pMethods = nullptr;
        own->real = reinterpret_cast<sqlite3_file*>(own + 1);
        // SQLite passes a null name for some temporary files; these are never watched.
        own->watched = name && std::string_view(name).starts_with(active->folder);
        if (own->watched && active->fault == Fault::READ_ONLY) {
            // A read-only folder lets the store be read, and no journal be made beside it.
            if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
            // A request for READWRITE | CREATE goes on as READONLY alone, so an existing store
            // opens and a missing one is not created.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int result = active->real->xOpen(active->real, name, own->real, flags, outFlags);
        if (result == SQLITE_OK) own->base.pMethods = &methods;
        return result;
    }

    static int write(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset) {
        if (reinterpret_cast<File*>(file)->watched && active->fault != Fault::NONE) {
            ++active->refused;
            return active->fault == Fault::FULL ? SQLITE_FULL : SQLITE_READONLY;
        }
        return realOf(file)->pMethods->xWrite(realOf(file), bytes, size, offset);
    }

    // The entries stand in the order of sqlite3_io_methods. Version 1 ends before the
    // shared-memory and mapping calls, so SQLite cannot get at a file's pages by a way round
    // write().
    static inline const sqlite3_io_methods methods = {
        1,
        [](sqlite3_file* file) {
            const int result = realOf(file)->pMethods->xClose(realOf(file));
            file->pMethods = nullptr;
            return result;
        },
        [](sqlite3_file* file, void* out, int size, sqlite3_int64 offset) {
            return realOf(file)->pMethods->xRead(realOf(file), out, size, offset);
        },
        &write,
        [](sqlite3_file* file, sqlite3_int64 size) {
            return realOf(file)->pMethods->xTruncate(realOf(file), size);
        },
        [](sqlite3_file* file, int flags) { return realOf(file)->pMethods->xSync(realOf(file), flags); },
        [](sqlite3_file* file, sqlite3_int64* size) {
            return realOf(file)->pMethods->xFileSize(realOf(file), size);
        },
        [](sqlite3_file* file, int level) { return realOf(file)->pMethods->xLock(realOf(file), level); },
        [](sqlite3_file* file, int level) { return realOf(file)->pMethods->xUnlock(realOf(file), level); },
        [](sqlite3_file* file, int* out) {
            return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
        },
        [](sqlite3_file* file, int op, void* arg) {
            return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
        },
        [](sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); },
        [](sqlite3_file* file) { return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file)); },
    };

    static inline FailingDisk* active = nullptr;

    std::string folder;
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    Fault fault = Fault::NONE;
    int refused = 0;
};

}  // namespace zubrix
