#pragma once
// Follows a traced child (Start(..., traced), which calls BecomeTraced) through its system calls and can kill it on the
// way into one of the steps by which it writes a watched file: the open for writing, a write,
// truncate or sync of a file open for writing, its close, a rename or removal naming it. A
// watched file is one of `names` in the data folder or a file beside it whose name starts
// with one of them and a dot (a temporary file, a copy moved aside).
//
// SIGKILL at the entry of a system call ends the process before the call runs, so killing at
// step k leaves the files exactly as the first k-1 steps made them: with every step in turn,
// a run's kills see each state a crash can leave. A random moment would almost never land in
// the few microseconds between an open that truncates and the write that follows it.
//
// Linux only (ptrace, /proc); every thread of the child is followed.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace crash {

enum class Step { Open, Write, Truncate, Sync, Close, Rename, Remove };
const char* StepName(Step step);

struct WriteStep {
    int file = -1;  // index into the watched names
    Step step = Step::Open;
};

struct TraceResult {
    std::string error;  // the child could not be traced; nothing else is set
    bool killed = false;
    int status = 0;              // the wait status when the child ended by itself
    WriteStep at;                // the step it was killed on the way into
    std::vector<int> stepsSeen;  // per watched file, up to the kill
    int steps = 0;
};

// In the child, before it runs the game: asks to be traced, sends the calls that can be write
// steps to the tracer and stops until the tracer takes it up. False when the system refuses.
bool BecomeTraced();

// Runs the child `pid` to its end, or kills it on the way into its `killAt`-th step (from 1;
// 0: never).
TraceResult Trace(pid_t pid, const std::filesystem::path& folder, const std::vector<std::string>& names, int killAt);

}  // namespace crash
