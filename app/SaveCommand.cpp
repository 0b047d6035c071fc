/*
 * Shows or removes the saved game kept under one key of a preferences store. The run goes from
 * arguments to folder, to file, to an opened store, and stops with an exit code at the first of
 * these that fails or is absent. Only then does Show or Reset get the store, so both can rely on
 * one that opened without a problem. Reset copies the file before it deletes the key. Input and
 * output are streams passed in by the caller.
 */
#include "SaveCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <istream>
#include <ostream>

#include "Options.h"
#include "engine/content/FieldsJson.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Preferences.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::PreferencesStore;

constexpr int kDone = 0;
constexpr int kNotDone = 1;
constexpr int kBadUsage = 2;
constexpr const char* SaveKey = "Save";
// Deeper than any saved game nests (three levels); refused before the tree is built.
constexpr int kMaxDepth = 32;

struct SaveArgs {
    std::string command;
    std::string dataDir;
    bool yes = false;
};

bool Parse(const std::vector<std::string>& args, SaveArgs& parsed, std::string& error) {
    if (args.empty()) {
        error = "save needs a command: show or reset";
        return false;
    }
    // Set before the options are read, because --yes is accepted only for reset.
    parsed.command = args[0];
    if (parsed.command != "show" && parsed.command != "reset") {
        error = "unknown save command '" + parsed.command + "'";
        return false;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--data-dir") {
            if (i + 1 >= args.size()) {
                error = "--data-dir needs a folder";
                return false;
            }
            parsed.dataDir = args[++i];
        } else if (a == "--yes" && parsed.command == "reset") {
            parsed.yes = true;
        } else {
            error = "unknown argument '" + a + "' for save " + parsed.command;
            return false;
        }
    }
    return true;
}

// The saved document as a tree, or a discarded value with `error` set.
Json ReadSave(const std::string& text, std::string& error) {
    bool tooDeep = false;
    Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        // Once set, the flag makes this refuse everything that follows, so the tree stops growing
        // even while the parser reads on.
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns exceptions off: a syntax error comes back as a discarded value.
    Json doc = Json::parse(text.begin(), text.end(), limit, false);
    // Tested before the discarded check, since refusing values can itself leave the result
    // discarded, and the message would then say 'not JSON'.
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    if (doc.is_discarded()) {
        error = "not JSON";
    } else if (!doc.is_object()) {
        error = "not a JSON object";
        return Json(Json::value_t::discarded);
    }
    return doc;
}

// The first free name beside the store for the copy kept by a reset.
fs::path CopyName(const fs::path& file) {
    std::error_code ec;
    for (int i = 1;; ++i) {
        fs::path candidate = file;
        candidate += i == 1 ? ".before-reset" : ".before-reset." + std::to_string(i);
        // With copies already there the names run on as '.before-reset', '.before-reset.2',
        // '.before-reset.3', so an earlier copy is kept. A failed check counts as a free name here
        // and leaves the error to the copying.
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

bool Agreed(std::istream& in) {
    std::string answer;
    // End of input counts as no, so a run without anyone to answer changes nothing.
    if (!std::getline(in, answer)) return false;
    std::transform(answer.begin(), answer.end(), answer.begin(), [](unsigned char c) { return std::tolower(c); });
    // A blank answer gives npos here, which clears the text; the second erase then starts at npos
    // + 1, which is 0. The result is empty and means no.
    answer.erase(0, answer.find_first_not_of(" \t\r"));
    answer.erase(answer.find_last_not_of(" \t\r") + 1);
    return answer == "y" || answer == "yes";
}

// An absent save is a normal result with code 0; an unreadable one has its raw text printed and
// gives 1. Either way the other keys are still listed.
int Show(const PreferencesStore& store, std::ostream& out) {
    const fs::path& file = store.file();
    out << "Store: " << file.string() << "\n";
    int code = kDone;
    if (!store.HasKey(SaveKey)) {
        out << "\"Save\": none (a new game)\n";
    } else {
        const std::string text = store.GetString(SaveKey);
        std::string error;
        Json doc = ReadSave(text, error);
        if (doc.is_discarded()) {
            out << "\"Save\": not readable (" << (text.empty() ? "empty or not a text" : error) << "); its text:\n"
                << text << "\n";
            code = kNotDone;
        } else {
            // Bytes that are not valid UTF-8 are replaced in the output; the default handler would
            // throw.
            out << "\"Save\":\n" << doc.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
        }
    }
    std::vector<std::string> others = store.Keys();
    std::erase(others, std::string(SaveKey));
    if (others.empty()) {
        out << "Other keys: none\n";
    } else {
        out << "Other keys (" << others.size() << "):\n";
        for (const std::string& key : others) out << "  " << key << "\n";
    }
    return code;
}

// The save is not parsed here, so one that Show cannot read can still be reset.
int Reset(PreferencesStore& store, bool yes, std::istream& in, std::ostream& out, std::ostream& err) {
    const fs::path& file = store.file();
    if (!store.HasKey(SaveKey)) {
        out << "No saved game in " << file.string() << "; nothing to reset.\n";
        return kDone;
    }
    if (!yes) {
        out << "Remove the saved game in " << file.string() << "? A copy of the store is kept beside it. [y/N] "
            << std::flush;
        if (!Agreed(in)) {
            out << "Nothing was changed.\n";
            return kNotDone;
        }
    }
    const fs::path copy = CopyName(file);
    std::error_code ec;
    // The copy is made from the file before the key is deleted; if it fails, the store is left
    // alone.
    fs::copy_file(file, copy, ec);
    if (ec) {
        err << "hearthold: cannot copy " << file.string() << " to " << copy.string() << " (" << ec.message()
            << "); nothing was changed\n";
        return kNotDone;
    }
    store.DeleteKey(SaveKey);
    // The removal is reported only after Flush succeeds; when it fails, the copy just made stays.
    if (!store.Flush()) {
        err << "hearthold: cannot write " << file.string() << "; the saved game is still there\n";
        return kNotDone;
    }
    out << "The saved game was removed; the store as it was is kept in " << copy.string() << ".\n";
    return kDone;
}

}  // namespace

bool IsSaveCommand(const std::vector<std::string>& args) { return !args.empty() && args[0] == "save"; }

int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    SaveArgs parsed;
    std::string error;
    if (!Parse(args, parsed, error)) {
        err << "hearthold: " << error << "\n" << Usage();
        return kBadUsage;
    }
    fs::path folder = parsed.dataDir.empty() ? engine::PersistentDataPath() : fs::path(parsed.dataDir);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        // A missing folder that the user named is a bad argument (2); a missing default folder
        // just means no game was saved yet (0).
        if (!parsed.dataDir.empty()) {
            err << "hearthold: data folder '" << folder.string() << "' does not exist\n";
            return kBadUsage;
        }
        out << "No data folder at " << folder.string() << " (a new game).\n";
        return kDone;
    }
    const fs::path file = folder / engine::Preferences::FileName;
    if (!fs::exists(file, ec)) {
        out << "No preferences store in " << folder.string() << " (a new game).\n";
        return kDone;
    }
    // Only looks: an unreadable file stays as it is for a repair by hand.
    PreferencesStore store(file, PreferencesStore::Unreadable::Keep);
    if (!store.problem().empty()) {
        err << "hearthold: the preferences store " << file.string() << " " << store.problem()
            << "; nothing was changed\n";
        return kNotDone;
    }
    return parsed.command == "show" ? Show(store, out) : Reset(store, parsed.yes, in, out, err);
}

}  // namespace app
