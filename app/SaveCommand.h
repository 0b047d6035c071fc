#pragma once
// `hearthold save ...`: looks at and resets the saved game of a data folder without starting
// the game.
//
//   hearthold save show [--data-dir DIR]           the "Save" document, pretty, and the other keys
//   hearthold save reset [--data-dir DIR] [--yes]  removes "Save" after asking; the store as it
//                                                  was is copied beside it first
//
// Exit codes: 0 done, 1 nothing done (declined, unreadable store or save, failed write),
// 2 bad arguments.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// True when the arguments ask for a save command ("save" first).
bool IsSaveCommand(const std::vector<std::string>& args);
// Runs it with the arguments after "save".
int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
