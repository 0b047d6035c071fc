/*
 * Traces a child process and numbers the system calls by which it opens, writes, syncs, closes,
 * renames or removes the files it is given, so that it can be killed just before any one of them.
 * BecomeTraced runs in the child: it installs a filter that stops on the watched calls, then stops
 * itself. Trace runs in the parent, takes up that stop and resumes the child from one stop to the
 * next. At each filter stop Classifier turns the call's number and arguments into a file and a
 * step, while the call has still not run.
 */
#include "SyscallTrace.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

namespace crash {

namespace fs = std::filesystem;

const char* StepName(Step step) {
    switch (step) {
        case Step::Open:
            return "open";
        case Step::Write:
            return "write";
        case Step::Truncate:
            return "truncate";
        case Step::Sync:
            return "sync";
        case Step::Close:
            return "close";
        case Step::Rename:
            return "rename";
        case Step::Remove:
            return "remove";
    }
    // A value with no case above still gives printable text.
    return "?";
}

namespace {

using Args = std::uint64_t[6];

// The calls that can be a write step: only these stop the child.
const std::uint64_t kWatchedCalls[] = {
    SYS_openat,
#ifdef SYS_open
    SYS_open,
#endif
#ifdef SYS_creat
    SYS_creat,
#endif
#ifdef SYS_openat2
    SYS_openat2,
#endif
    SYS_write,     SYS_pwrite64,  SYS_writev,   SYS_pwritev,
#ifdef SYS_pwritev2
    SYS_pwritev2,
#endif
    SYS_ftruncate, SYS_fallocate, SYS_truncate, SYS_fsync,   SYS_fdatasync, SYS_sync_file_range, SYS_close,
#ifdef SYS_rename
    SYS_rename,
#endif
#ifdef SYS_renameat
    SYS_renameat,
#endif
    SYS_renameat2,
#ifdef SYS_unlink
    SYS_unlink,
#endif
    SYS_unlinkat,
};

// Answers from the stopped thread's memory and its /proc entries, so it may be asked only while
// that thread is held at the stop.
class Classifier {
   public:
    // The added slash makes "/tmp/data" and "/tmp/data/" both end as "/tmp/data". Paths are
    // compared as text and /proc gives resolved ones, so the folder must come absolute and without
    // symbolic links.
    Classifier(const fs::path& folder, const std::vector<std::string>& names)
        : folder_(fs::path(folder.string() + "/").lexically_normal().parent_path()), names_(names) {}

    // The watched file and step of the call about to run; nothing for any other call.
    std::optional<WriteStep> At(pid_t tid, std::uint64_t nr, const Args& a) const {
        auto on = [](int file, Step step) -> std::optional<WriteStep> {
            if (file < 0) return std::nullopt;
            return WriteStep{file, step};
        };
        // Meaningful only for the calls that take a descriptor first; for the others this is a
        // cut-down pointer or a directory, and is not used.
        const int fd = static_cast<int>(a[0]);
        switch (nr) {
            case SYS_openat:
                return on(OpensForWriting(a[2]) ? FileAt(tid, static_cast<int>(a[0]), a[1]) : -1, Step::Open);
#ifdef SYS_open
            case SYS_open:
                return on(OpensForWriting(a[1]) ? FileAt(tid, AT_FDCWD, a[0]) : -1, Step::Open);
#endif
#ifdef SYS_creat
            case SYS_creat:
                // creat has no flags to test: it opens for writing by definition.
                return on(FileAt(tid, AT_FDCWD, a[0]), Step::Open);
#endif
#ifdef SYS_openat2
            case SYS_openat2: {
                std::uint64_t flags = 0;  // the first member of struct open_how
                // openat2 passes its flags in memory instead of a register, so they are fetched
                // from the child.
                if (!Read(tid, a[2], &flags, sizeof flags)) return std::nullopt;
                return on(OpensForWriting(flags) ? FileAt(tid, static_cast<int>(a[0]), a[1]) : -1, Step::Open);
            }
#endif
            case SYS_write:
            case SYS_pwrite64:
            case SYS_writev:
            case SYS_pwritev:
#ifdef SYS_pwritev2
            case SYS_pwritev2:
#endif
                return on(WrittenFile(tid, fd), Step::Write);
            case SYS_ftruncate:
            case SYS_fallocate:
                return on(WrittenFile(tid, fd), Step::Truncate);
            case SYS_truncate:
                return on(FileAt(tid, AT_FDCWD, a[0]), Step::Truncate);
            case SYS_fsync:
            case SYS_fdatasync:
            case SYS_sync_file_range:
                return on(WrittenFile(tid, fd), Step::Sync);
            case SYS_close:
                // The stop comes before the close, so the descriptor's /proc link can still be
                // read. Closing a descriptor opened just for reading is no step.
                return on(WrittenFile(tid, fd), Step::Close);
#ifdef SYS_rename
            case SYS_rename:
                // The new name decides and the old one is the fallback, so moving a watched file
                // out of the folder counts too. "GameConfigs.dat.new" renamed to "GameConfigs.dat"
                // is one step of index 1.
                return on(Either(FileAt(tid, AT_FDCWD, a[1]), FileAt(tid, AT_FDCWD, a[0])), Step::Rename);
#endif
#ifdef SYS_renameat
            case SYS_renameat:
#endif
            case SYS_renameat2:
                return on(Either(FileAt(tid, static_cast<int>(a[2]), a[3]), FileAt(tid, static_cast<int>(a[0]), a[1])),
                          Step::Rename);
#ifdef SYS_unlink
            case SYS_unlink:
                return on(FileAt(tid, AT_FDCWD, a[0]), Step::Remove);
#endif
            case SYS_unlinkat:
                return on(FileAt(tid, static_cast<int>(a[0]), a[1]), Step::Remove);
            default:
                return std::nullopt;
        }
    }

   private:
    static bool OpensForWriting(std::uint64_t flags) {
        // O_RDONLY is zero and cannot be tested as a bit, hence the mask. Creating or truncating
        // counts even with read access, since it changes the folder or the file.
        return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
    }
    static int Either(int a, int b) { return a >= 0 ? a : b; }

    int FileOf(const fs::path& path) const {
        const fs::path p = path.lexically_normal();
        if (p.parent_path() != folder_) return -1;
        const std::string name = p.filename().string();
        // The dot is part of the prefix: "GameConfigs.dat.new" belongs to "GameConfigs.dat", while
        // "GameConfigs.data" does not.
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (name == names_[i] || name.rfind(names_[i] + ".", 0) == 0) return static_cast<int>(i);
        return -1;
    }

    // The watched file a path argument names, relative paths taken from `dirfd` as the call does.
    int FileAt(pid_t tid, int dirfd, std::uint64_t address) const {
        std::string path;
        if (!ReadText(tid, address, path) || path.empty()) return -1;
        if (path.front() == '/') return FileOf(path);
        // These links lead to the child's own directories; the harness's working directory may be
        // another.
        const std::string base = dirfd == AT_FDCWD ? "/proc/" + std::to_string(tid) + "/cwd"
                                                   : "/proc/" + std::to_string(tid) + "/fd/" + std::to_string(dirfd);
        std::error_code ec;
        const fs::path dir = fs::read_symlink(base, ec);
        return ec ? -1 : FileOf(dir / path);
    }

    // The watched file behind a descriptor open for writing.
    int WrittenFile(pid_t tid, int fd) const {
        const std::string proc = "/proc/" + std::to_string(tid);
        std::error_code ec;
        const fs::path target = fs::read_symlink(proc + "/fd/" + std::to_string(fd), ec);
        if (ec) return -1;
        // The name is checked first, so fdinfo is opened just for watched files. Pipes and sockets
        // drop out here, as their link text has no such folder.
        const int file = FileOf(target);
        if (file < 0) return -1;
        std::ifstream info(proc + "/fdinfo/" + std::to_string(fd));
        std::string key;
        while (info >> key)
            if (key == "flags:") {
                // The kernel prints these flags in octal: 0100001 masked with O_ACCMODE leaves 1,
                // which is write-only, so the file counts.
                unsigned long flags = 0;
                info >> std::oct >> flags;
                return (flags & O_ACCMODE) != O_RDONLY ? file : -1;
            }
        return -1;
    }

    static bool Read(pid_t tid, std::uint64_t address, void* out, std::size_t size) {
        iovec local{out, size};
        iovec remote{reinterpret_cast<void*>(address), size};
        // A partial read returns a smaller count and is treated as a failure.
        return ::process_vm_readv(tid, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
    }

    // A NUL-ended text of the child, read in pieces that never cross a page end.
    static bool ReadText(pid_t tid, std::uint64_t address, std::string& out) {
        constexpr std::size_t kPiece = 256, kMax = 4096;
        out.clear();
        while (out.size() < kMax) {
            char piece[kPiece];
            // The first piece runs up to the next multiple of 256, later ones are whole: an
            // address ending in 0x10 reads 240 bytes first. Reading past a page end could fail
            // although the text ended before it.
            const std::size_t size = kPiece - address % kPiece;
            if (!Read(tid, address, piece, size)) return false;
            for (std::size_t i = 0; i < size; ++i) {
                if (piece[i] == '\0') return true;
                out += piece[i];
            }
            address += size;
        }
        // No end was found within the limit, so the caller treats the path as unwatched.
        return false;
    }

    fs::path folder_;
    // A reference: the list must outlive the classifier.
    const std::vector<std::string>& names_;
};

}  // namespace

// Must be called in the child before it executes the game; the filter then stays in force through
// the exec and in new threads. On false the child has not stopped itself.
bool BecomeTraced() {
    // The watched calls go to the tracer, every other one runs without a stop: a stop costs
    // tens of microseconds, and a run makes thousands of calls. The game is built for the
    // harness's own calling convention, so the call numbers are checked without the arch.
    std::vector<sock_filter> filter;
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (std::uint64_t nr : kWatchedCalls) {
        // A match goes on to the next instruction, which returns the trace verdict; a mismatch
        // skips that one and reaches the next comparison.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(nr), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // Without privileges the kernel accepts a filter only after no-new-privileges is set. Until
    // the tracer has set PTRACE_O_TRACESECCOMP a watched call would fail with ENOSYS, so none may
    // be made between the filter and the stop.
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return false;
    // The tracer takes the child up here, before the filter can send it anything.
    ::raise(SIGSTOP);
    return true;
}

// Steps count from 1, so with `killAt` 3 two steps run and the third does not; 0 never matches and
// lets the run play to its end. It waits for any child, so the caller must have no other one
// running.
TraceResult Trace(pid_t pid, const fs::path& folder, const std::vector<std::string>& names, int killAt) {
    TraceResult result;
    result.stepsSeen.assign(names.size(), 0);
    int status = 0;
    // The child stops itself before it runs the game.
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        result.error = WIFEXITED(status) && WEXITSTATUS(status) == 126 ? "the game cannot be traced here"
                                                                       : "the game did not stop to be traced";
        return result;
    }
    // EXITKILL ends the game if the harness dies. TRACECLONE takes in new threads, whose watched
    // calls would otherwise fail. TRACEEXEC replaces the plain SIGTRAP of an exec, which would be
    // passed on below and kill the game.
    const long options = PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE | PTRACE_O_TRACEEXEC;
    if (::ptrace(PTRACE_SETOPTIONS, pid, nullptr, options) != 0 || ::ptrace(PTRACE_CONT, pid, nullptr, 0) != 0) {
        // The error text is taken before the kill and wait can change errno.
        result.error = std::string("the game cannot be traced: ") + std::strerror(errno);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return result;
    }
    const Classifier classify(folder, names);
    for (;;) {
        // __WALL also reports the threads made by clone.
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0) {
            if (errno == EINTR) continue;
            result.error = std::string("waiting for the game failed: ") + std::strerror(errno);
            return result;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid != pid) continue;  // one of its threads
            result.status = status;
            return result;
        }
        if (!WIFSTOPPED(status)) continue;
        // Zero resumes without a signal, as event stops need; a real one such as SIGSEGV is handed
        // on, so the game meets it as it would untraced.
        int signal = 0;
        const int stop = WSTOPSIG(status);
        // An event stop carries its number above the signal: 5 for SIGTRAP and 7 for seccomp make
        // 0x705.
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, tid, sizeof info, &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_SECCOMP) {
                if (auto step = classify.At(tid, info.seccomp.nr, info.seccomp.args)) {
                    // One count runs over all files and threads, in the order their stops arrive.
                    ++result.steps;
                    ++result.stepsSeen[static_cast<std::size_t>(step->file)];
                    if (result.steps == killAt) {
                        // The call has not run, and will not.
                        result.killed = true;
                        result.at = *step;
                        ::kill(pid, SIGKILL);
                        // Collects every thread until no child is left, so the files no longer
                        // change once this returns and the next trace meets no stale status.
                        while (::waitpid(-1, &status, __WALL) >= 0 || errno == EINTR) {
                        }
                        return result;
                    }
                }
            }
        } else if (status >> 16 == 0 && stop != SIGSTOP) {
            // A signal for the game (new threads start with a stop, which is the tracer's).
            signal = stop;
        }
        ::ptrace(PTRACE_CONT, tid, nullptr, signal);
    }
}

}  // namespace crash
