// The default message files of the demo's contests as the installation ships them: whatever contest's
// messages the template holds, a contest's start lays its own defaults over them, and after that no
// message sends a text of another contest.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/keyer/Editmsg.h"
#include "platform/core/TextUtil.h"

namespace {

using TLines = std::vector<std::string>;

TLines FileLines(const std::string& path) {
  TLines lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Demo(const std::string& relative) { return std::string(TOVRA_DEMO_DIR) + "/" + relative; }

struct TDemoContest {
  std::string Name;
  std::vector<std::string> MessageFiles;  // the inside mobile, inside fixed and outside fixed defaults
};

// The contests of the demo's list with the default message files their definitions name.
std::vector<TDemoContest> DemoContests() {
  std::vector<TDemoContest> contests;
  for (const std::string& line : FileLines(Demo("ContestDefns/Contests.dat"))) {
    if (line.rfind("CONTEST=", 0) != 0) continue;
    const std::vector<std::string> fields = SplitWordsOn(line.substr(8), ",");
    if (fields.size() < 3) continue;
    TDemoContest c{fields[0], {}};
    for (const std::string& def : FileLines(Demo("ContestDefns/" + Trim(fields[2]))))
      for (const char* key : {"DEFAULT_MSG_FILE_INT_MOB=", "DEFAULT_MSG_FILE_INT_FIX=", "DEFAULT_MSG_FILE_EXT_FIX="})
        if (def.rfind(key, 0) == 0) {
          std::string path = Trim(def.substr(std::string(key).size()));
          std::replace(path.begin(), path.end(), '\\', '/');
          c.MessageFiles.push_back(path.substr(path.find_first_not_of('/')));
        }
    contests.push_back(c);
  }
  return contests;
}

// Each message of a file by its name: the text it sends.
std::map<std::string, std::string> Messages(const TLines& lines) {
  std::map<std::string, std::string> texts;
  for (const std::string& line : lines) {
    std::string name, key, text;
    if (ReadEditorMessageLine(line, name, key, text)) texts[UpperCase(name)] = UpperCase(Trim(text));
  }
  return texts;
}

// The words of a text, a caret a word of its own as the editor spaces it out.
std::string Normal(const std::string& text) {
  std::string spaced;
  for (char ch : text) spaced += ch == '^' ? std::string(" ^ ") : std::string(1, ch);
  std::istringstream in(spaced);
  std::string out;
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

}  // namespace

// Every message the installation defines is named by every default file of every demo contest (with
// the contest's own text or none), and each file names only defined messages.
TEST(DemoDefaultMessages, EveryFileNamesEveryDefinedMessage) {
  std::set<std::string> defined;
  for (const std::string& line : FileLines(Demo("ContestDefns/TovraMsgDefs.dat")))
    if (line.rfind("MSG_DEF=", 0) == 0) defined.insert(UpperCase(Trim(SplitWordsOn(line.substr(8), ",")[0])));
  ASSERT_EQ(defined.size(), 14u);
  const std::vector<TDemoContest> contests = DemoContests();
  ASSERT_EQ(contests.size(), 18u);
  for (const TDemoContest& c : contests) {
    ASSERT_EQ(c.MessageFiles.size(), 3u) << c.Name;
    for (const std::string& file : c.MessageFiles) {
      const TLines lines = FileLines(Demo(file));
      ASSERT_FALSE(lines.empty()) << c.Name << ": " << file;
      std::set<std::string> named;
      for (const auto& [name, text] : Messages(lines)) named.insert(name);
      EXPECT_EQ(named, defined) << c.Name << ": " << file;
    }
  }
}

// Each contest's defaults laid over a template that holds another contest's messages (every pair of
// the 18 and the installation's own template): every message sends this contest's text, none the
// other's. A table of the words that mark one contest or its exchange keeps each in its own contests.
TEST(DemoDefaultMessages, NoMessageOfOneContestSendsAnothersText) {
  const std::vector<TDemoContest> contests = DemoContests();
  std::vector<std::pair<std::string, TLines>> templates = {
      {"the installation's template", FileLines(Demo("ContestDefns/TovraMessages.msg"))}};
  for (const TDemoContest& c : contests)
    for (const std::string& file : c.MessageFiles) templates.emplace_back(c.Name + " (" + file + ")", FileLines(Demo(file)));
  for (const TDemoContest& c : contests)
    for (const std::string& file : c.MessageFiles) {
      const TLines defaults = FileLines(Demo(file));
      const std::map<std::string, std::string> own = Messages(defaults);
      for (const auto& [from, templ] : templates) {
        TLines laid = templ;
        LayContestDefaultsOverTemplate(templ, defaults, laid);
        for (const auto& [name, text] : Messages(laid)) {
          const auto mine = own.find(name);
          ASSERT_NE(mine, own.end()) << c.Name << " over " << from << ": " << name;
          EXPECT_EQ(Normal(text), Normal(mine->second)) << c.Name << " over " << from << ": " << name;
        }
      }
    }

  // The words that mark a contest (its calling word) or its exchange (a class, a section, a zone, a
  // county symbol), and the contests whose messages may send them.
  const std::map<std::string, std::set<std::string>> marks = {
      {"QP", {"Delaware QSO Party"}},
      {"#", {"Delaware QSO Party"}},
      {"FD", {"ARRL Field Day"}},
      {"2A", {"ARRL Field Day"}},
      {"ENY", {"ARRL Field Day", "ARRL Sweepstakes CW", "ARRL Sweepstakes SSB"}},
      {"^A", {"ARRL Sweepstakes CW", "ARRL Sweepstakes SSB"}},
      {"CWT", {"CWops Test"}},
      {"FOC", {"FOC QSO Party"}},
      {"RR", {"ARRL Rookie Roundup CW"}},
      {"YR?", {"ARRL Rookie Roundup CW"}},
      {"08", {"IARU HF World Championship"}},
      {"ZONE?", {"IARU HF World Championship"}},
      {"NA",
       {"North American QSO Party CW", "North American QSO Party SSB", "North American Sprint CW",
        "North American Sprint SSB", "North American Sprint CW (Older Module)"}},
  };
  for (const TDemoContest& c : contests)
    for (const std::string& file : c.MessageFiles)
      for (const auto& [name, text] : Messages(FileLines(Demo(file)))) {
        std::istringstream in(text);
        for (std::string word; in >> word;) {
          const auto mark = marks.find(word);
          if (mark != marks.end())
            EXPECT_TRUE(mark->second.count(c.Name)) << c.Name << " (" << file << ") " << name << " sends " << word;
        }
      }
}
