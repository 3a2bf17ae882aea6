/*
 * These tests feed text and files to IniFile and check what reads back, what is written and what
 * is reported. The first group works in memory: ParseText or the Write calls fill an object, the
 * Read calls query it, and Text gives the form that a save would put on disk. The IniFiles fixture
 * adds a temporary folder, where Open loads a path, Close saves only if something changed, and the
 * object is empty afterwards. Text must therefore be taken before Close when the two are compared.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "Portable.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Binary mode keeps line ends as they are on disk, so the result can be compared byte for byte. A
// file that cannot be opened gives an empty string rather than an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(IniFile, AnyTextRoundTripsOnOneLine) {
  // The elements are std::string and the text with a NUL carries the s suffix, because a plain
  // literal would be cut at its first zero byte and the case would test nothing.
  const std::string texts[] = {
      "",
      "None",
      "  leading and trailing  ",
      "say \"hi\"",
      "\"",
      "\"\"",
      "back\\slash\\",
      "\\n is not a line break",
      "\\x41 is not an A",
      "key=value ; not a comment # nor this",
      "[not a section]",
      "line\nbreak\r\nand\rreturn",
      "tab\tand \x01\x1f\x7f controls",
      "null \0 byte"s,
      "Zoë, Niente, è",
      "🙂👍🏽",
      "\xff\x80 \xc3 \xe9\x80 not UTF-8",
      "   ",
  };
  // All texts go into one section under keys of their own, name10 to name117, so a value that
  // broke out of its line would also disturb its neighbours.
  IniFile ini;
  for (std::size_t i = 0; i < std::size(texts); ++i)
    ini.WriteString("hscore", "name1" + std::to_string(i), texts[i]);
  const std::string text = ini.Text();

  // Header plus one line a key: no value leaks onto a line of its own.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::ssize(texts) + 1) << text;
  // Nor does the file hold raw control characters or bytes that are not UTF-8.
  for (char c : {'\r', '\0', '\t', '\x7f', '\xff', '\x80'})
    EXPECT_EQ(text.find(c), std::string::npos) << static_cast<int>(c);

  // A second object does the reading, so nothing can come from values the writer still holds in
  // memory. The default "?" is none of the texts, so a lost key cannot pass for a match.
  IniFile read;
  EXPECT_TRUE(read.ParseText(text));
  for (std::size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(read.ReadString("hscore", "name1" + std::to_string(i), "?"), texts[i]) << text;
  EXPECT_EQ(read.Text(), text) << "rewriting a read file changes nothing";
}

TEST(IniFile, NumbersUseTheShortestExactForm) {
  struct Case {
    double value;
    const char* text;
  };
  // The cases mix whole numbers, fractions and both ends of the range of a double. The last
  // literal is 2^53 + 1, which a double cannot hold: it rounds to 9007199254740992 before
  // WriteReal sees it, and that is the text expected.
  const Case cases[] = {
      {100000, "100000"},
      {0, "0"},
      {-3, "-3"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1e-7, "0.0000001"},
      {1.0 / 3, "0.3333333333333333"},
      {45291.73402777778, "45291.73402777778"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
      {9007199254740993.0, "9007199254740992"},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ini.WriteReal("s", "k", c.value);
    EXPECT_EQ(ini.Text(), "[s]\nk="s + c.text + "\n");
    IniFile read;
    read.ParseText(ini.Text());
    // The comparison is exact, with no tolerance, since the written digits must lead back to the
    // same double. The default -1 is not among the values, so a failed read shows.
    EXPECT_EQ(read.ReadReal("s", "k", -1), c.value) << c.text;
    EXPECT_EQ(read.ReadString("s", "k", ""), c.text) << "a number reads as its text";
  }
}

TEST(IniFile, ReadsHandWrittenFiles) {
  // The text mixes both kinds of line end, loose spacing, comments, repeated names and broken
  // lines. Their order matters: the lines after [broken show which section is then in force, and
  // the later [options] adds to the first.
  const std::string text =
      "\xEF\xBB\xBF"
      "top = level\r\n"
      "; a comment\r\n"
      "# another = comment\n"
      "[ options ]\r\n"
      "  music = 1  \r\n"
      "defname = Old Name ; kept\n"
      "sfx=0\n"
      "garbage without an equals sign\n"
      "=no key\n"
      "[broken\n"
      "sfx = 1\n"
      "quoted = \"  spaced  \"\n"
      "half = \"open\n"
      "inner = \"a\" b\"\n"
      "escape = \"\\q\\x4\"\n"
      "[Options]\n"
      "music = 0\n"
      "[empty]\n"
      "[options]\n"
      "rated=1\n"
      "\xEF\xBB\xBF[pasted]\n"
      "\xEF\xBB\xBF key = 2\n";
  IniFile ini;
  // False means only that some line was not understood. The reads below show that the good lines
  // are kept all the same, and parsing alone does not count as a change that needs saving.
  EXPECT_FALSE(ini.ParseText(text)) << "garbage lines are reported";
  EXPECT_FALSE(ini.Changed());
  EXPECT_EQ(ini.ReadString("", "top", "?"), "level");
  EXPECT_EQ(ini.ReadReal("options", "music", -1), 1);
  EXPECT_EQ(ini.ReadReal("Options", "music", -1), 0) << "names are case-sensitive";
  EXPECT_EQ(ini.ReadString("options", "defname", "?"), "Old Name ; kept");
  // The header [broken stands between sfx=0 and sfx = 1 and opens no section, so the second sfx
  // still lands in options and replaces the 0.
  EXPECT_EQ(ini.ReadReal("options", "sfx", -1), 1) << "the last of two wins";
  EXPECT_EQ(ini.ReadString("options", "quoted", "?"), "  spaced  ");
  EXPECT_FALSE(ini.KeyExists("options", "half")) << "a quote that never closes was cut short";
  // An unescaped quote inside the value means it is not a proper quoted text, so the whole of it
  // is kept as a bare value, outer quotes included.
  EXPECT_EQ(ini.ReadString("options", "inner", "?"), "\"a\" b\"");
  // The outer quotes are removed here, but \q is no known escape and \x4 has one hex digit too
  // few, so both stay as typed instead of losing characters.
  EXPECT_EQ(ini.ReadString("options", "escape", "?"), "\\q\\x4");
  // The names passed in are trimmed as names in the file are, so " options " finds [options]. The
  // key rated stands under the second [options], which shows that the two were merged.
  EXPECT_EQ(ini.ReadReal(" options ", " rated ", -1), 1) << "a section given twice is one";
  EXPECT_TRUE(ini.SectionExists("empty"));
  EXPECT_FALSE(ini.KeyExists("options", "garbage without an equals sign"));
  EXPECT_FALSE(ini.KeyExists("options", ""));
  EXPECT_FALSE(ini.SectionExists("broken"));
  EXPECT_EQ(ini.ReadReal("pasted", "key", -1), 2)
      << "a byte-order mark opening any line is no name";
  EXPECT_TRUE(ini.Duplicated()) << "sfx twice, [options] twice";
}

TEST(IniFile, AKeyOrSectionGivenTwiceIsReported) {
  // A key counts as repeated only within its own section, and the lines before the first header
  // form a section too: k=1 there and k=2 in [a] do not clash. Names differing in case are
  // different names.
  const struct {
    const char* text;
    bool duplicated;
  } cases[] = {
      {"[a]\nk=1\nj=2\n[b]\nk=3\n", false},
      {"[a]\nk=1\nk=2\n", true},
      {"[a]\nk=1\n[b]\n[a]\nj=2\n", true},
      {"k=1\n[a]\nk=2\n", false},
      {"k=1\nk=1\n", true},
      {"[a]\n[a]\n", true},
      {"[a]\n[A]\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    IniFile ini;
    EXPECT_TRUE(ini.ParseText(c.text)) << "a duplicate is no garbage line";
    EXPECT_EQ(ini.Duplicated(), c.duplicated);
  }
  IniFile ini;
  ini.ParseText("[a]\nk=first\n[b]\nx=1\n[a]\nk=\"last\"\nj=2\n");
  EXPECT_EQ(ini.ReadString("a", "k", "?"), "last") << "the last value stands";
  // Here j=2 comes from the second [a] but is written under the first, ahead of [b]. Each value
  // keeps the form it was last read in, so "last" stays quoted and 2 stays bare.
  EXPECT_EQ(ini.Text(), "[a]\nk=\"last\"\nj=2\n\n[b]\nx=1\n")
      << "written back as one section, each key once, where it first stood";
  ini.ParseText("[a]\nk=1\n");
  EXPECT_FALSE(ini.Duplicated()) << "a new text is judged on its own";
}

// What the file holds after a save must read back as a text: a line that is not UTF-8 or holds
// control characters is not carried into it, wherever it came from.
TEST(IniFile, LinesThatAreNoTextDoNotReadAndAreNotWrittenBack) {
  // This builds little-endian UTF-16 by putting a zero byte after each ASCII character. The s
  // suffix makes the loop run over a string, whereas a plain literal would also hand it the
  // terminating NUL.
  std::string utf16;
  for (char c : "[options]\nmusic=0\nname=Zo\n"s) {
    utf16 += c;
    utf16 += '\0';
  }
  // Some literals are split in two because a hex escape takes in every hex digit that follows: the
  // d of "d=1" would otherwise become part of \x80. The UTF-16 case adds a newline before [s],
  // since the zero byte left over from the last character would otherwise spoil that header.
  const struct {
    const char* what;
    std::string text;
    const char* kept;  // a key that still reads, section "s"
  } cases[] = {
      {"a stray byte in a bare value", "[s]\nok=1\nbad=\xFF\xFE\n", "ok"},
      {"a stray byte in a key",
       "[s]\nok=1\nb\x80"
       "d=1\n",
       "ok"},
      {"a stray byte in a section", "[s]\nok=1\n[\xC0\xAF]\nk=1\n", "ok"},
      {"a control character",
       "[s]\nok=1\nbell=a\x07"
       "b\n",
       "ok"},
      {"a NUL in a bare value", "[s]\nok=1\nnul=a\0b\n"s, "ok"},
      {"DEL", "[s]\nok=1\ndel=\x7F\n", "ok"},
      {"UTF-16", utf16 + "\n[s]\nok=1\n", "ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IniFile ini;
    EXPECT_FALSE(ini.ParseText(c.text)) << "reported as garbage";
    EXPECT_TRUE(ini.KeyExists("s", c.kept)) << "the rest still reads";
    // The write makes this the text of a real save, with an added key next to whatever was kept
    // from the bad input.
    ini.WriteReal("s", "new", 1);
    const std::string written = ini.Text();
    IniFile again;
    EXPECT_TRUE(again.ParseText(written)) << written;
    // The zero byte is appended as a char, because inside the literal it would need its own care
    // with length. The search then covers it together with the other bytes used in the cases.
    EXPECT_EQ(written.find_first_of("\x07\x7F\x80\xFF\xFE\xC0"s + '\0'), std::string::npos)
        << written;
  }
  IniFile text;
  EXPECT_TRUE(text.ParseText("[s]\nk=\ta\tb\t\nname=Zoë 😀\nq=\"a\0\xFF\"\n"s))
      << "tabs and UTF-8 are text, and quotes hold any byte";
  // Tabs around a value are trimmed like spaces, while the one between a and b belongs to it.
  EXPECT_EQ(text.ReadString("s", "k", "?"), "a\tb");
  EXPECT_EQ(text.ReadString("s", "name", "?"), "Zoë 😀");
  EXPECT_EQ(text.ReadString("s", "q", "?"), "a\0\xFF"s);
  text.WriteReal("s", "new", 1);
  // The raw NUL and \xFF accepted inside quotes come out as the escapes \x00 and \xFF, so a
  // rewritten file is plain text even when the one read was not. Bare values stay bare.
  EXPECT_EQ(text.Text(), "[s]\nk=a\tb\nname=Zoë 😀\nq=\"a\\x00\\xFF\"\nnew=1\n");
}

TEST(IniFile, MissingAndNonNumericValuesGiveTheDefault) {
  IniFile ini;
  ini.ParseText(
      "[score]\n"
      "word = abc\n"
      "tail = 12abc\n"
      "empty =\n"
      "spaced =   42  \n"
      "plus = +7\n"
      "quotedNumber = \"123\"\n"
      "quotedWord = \"x\"\n");
  struct Case {
    const char* section;
    const char* key;
    double expected;
  };
  // A number must take up the whole value: 12abc gives the default, not 12. Spaces around it and a
  // leading plus are allowed, and quotes do not matter as long as their content is a number.
  const Case cases[] = {
      {"none", "word", -1},    {"score", "none", -1},  {"score", "word", -1},
      {"score", "tail", -1},   {"score", "empty", -1}, {"score", "quotedWord", -1},
      {"score", "spaced", 42}, {"score", "plus", 7},   {"score", "quotedNumber", 123},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadReal(c.section, c.key, -1), c.expected) << c.section << "/" << c.key;
  EXPECT_EQ(ini.ReadString("score", "none", "ZKW"), "ZKW");
  EXPECT_EQ(ini.ReadString("none", "word", "ZKW"), "ZKW");
  // ReadString falls back only when the key is absent. The same key read with ReadReal above gives
  // the default, because an empty text is no number.
  EXPECT_EQ(ini.ReadString("score", "empty", "ZKW"), "") << "present but empty";
}

TEST(IniFile, KeepsFirstWrittenOrder) {
  IniFile ini;
  ini.WriteReal("check", "init", 1);
  ini.WriteReal("options", "music", 1);
  ini.WriteString("options", "defname", "None");
  ini.WriteReal("check", "date", 45291.5);
  ini.WriteReal("options", "music", 0);  // keeps its place
  // This key is written last but must come out first. Below any header it would read back as a key
  // of that section.
  ini.WriteString("", "loose", "x");
  EXPECT_EQ(ini.Text(),
            "loose=\"x\"\n"
            "\n"
            "[check]\n"
            "init=1\n"
            "date=45291.5\n"
            "\n"
            "[options]\n"
            "music=0\n"
            "defname=\"None\"\n");

  // A number rewritten as a text becomes a text.
  ini.WriteString("options", "music", "1");
  EXPECT_NE(ini.Text().find("music=\"1\"\n"), std::string::npos);
}

TEST(IniFile, DeletingKeysAndSections) {
  IniFile ini;
  ini.ParseText("[a]\nx=1\ny=2\n[b]\nz=3\n");
  EXPECT_FALSE(ini.Changed());
  ini.DeleteKey("a", "missing");
  ini.DeleteSection("missing");
  // The key x exists, but in section a. A deletion that ignored the section would remove it and
  // set the changed flag.
  ini.DeleteKey("b", "x");
  EXPECT_FALSE(ini.Changed()) << "deleting nothing changes nothing";

  ini.DeleteKey("a", "x");
  EXPECT_TRUE(ini.Changed());
  EXPECT_FALSE(ini.KeyExists("a", "x"));
  EXPECT_TRUE(ini.KeyExists("a", "y"));
  ini.DeleteSection("b");
  EXPECT_FALSE(ini.SectionExists("b"));
  EXPECT_FALSE(ini.KeyExists("b", "z"));
  EXPECT_EQ(ini.Text(), "[a]\ny=2\n");

  // The deleted section left no place behind, so writing to b creates it anew at the end.
  ini.WriteReal("b", "z", 4);
  EXPECT_EQ(ini.Text(), "[a]\ny=2\n\n[b]\nz=4\n") << "a section written again comes last";
}

TEST(IniFile, WritingTheSameValueIsNoChange) {
  IniFile ini;
  ini.ParseText("[options]\nmusic=1\ndefname=\"None\"\nbare=None\n");
  ini.WriteReal("options", "music", 1);
  ini.WriteString("options", "defname", "None");
  EXPECT_FALSE(ini.Changed());
  // The value is equal but its form is not: bare=None becomes bare="None". The defname line above
  // was already quoted, which is why writing it again left the flag alone.
  ini.WriteString("options", "bare", "None");
  EXPECT_TRUE(ini.Changed()) << "a bare value is rewritten quoted";
}

// Each test gets a folder of its own, and path_ names a save file in it that does not exist yet.
class IniFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string made = test::MakeTempDir("nubo_ini_");
    // A fatal failure here makes GoogleTest skip the test body, so no test runs with an empty
    // path_.
    ASSERT_FALSE(made.empty());
    dir_ = made;
    path_ = (dir_ / "NuboSave.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::string path_;
};

TEST_F(IniFiles, CloseWritesAndReopeningReadsBack) {
  IniFile ini;
  EXPECT_TRUE(ini.Open(path_)) << "a missing file is an empty one";
  EXPECT_FALSE(ini.SectionExists("check"));
  ini.WriteReal("check", "init", 1);
  ini.WriteString("options", "defname", "Zoë \"Z\"");
  // The text is taken now because Close empties the object.
  const std::string text = ini.Text();
  EXPECT_FALSE(fs::exists(path_)) << "nothing is written before Close";
  EXPECT_TRUE(ini.Close());
  EXPECT_EQ(ReadAll(path_), text);
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
  EXPECT_FALSE(ini.SectionExists("check")) << "closed means empty";

  IniFile again;
  EXPECT_TRUE(again.Open(path_));
  EXPECT_EQ(again.ReadReal("check", "init", -1), 1);
  EXPECT_EQ(again.ReadString("options", "defname", ""), "Zoë \"Z\"");
  // Only init changes here, so the reopened file shows whether a save carries over the keys it did
  // not touch.
  again.WriteReal("check", "init", 2);
  EXPECT_TRUE(again.Close());

  EXPECT_TRUE(again.Open(path_));
  EXPECT_EQ(again.ReadReal("check", "init", -1), 2);
  EXPECT_EQ(again.ReadString("options", "defname", ""), "Zoë \"Z\"") << "other keys kept";
}

TEST_F(IniFiles, CloseWithoutChangesDoesNotWrite) {
  // The comment and the spaces around the equals sign are not how Text writes a key, so an
  // unchanged file proves that Close did not rewrite it with the same values.
  std::ofstream(path_, std::ios::binary) << "; hand-written\n[check]\ninit = 1\n";
  IniFile ini;
  ASSERT_TRUE(ini.Open(path_));
  EXPECT_EQ(ini.ReadReal("check", "init", -1), 1);
  ini.WriteReal("check", "init", 1);
  EXPECT_TRUE(ini.Close());
  EXPECT_EQ(ReadAll(path_), "; hand-written\n[check]\ninit = 1\n");

  ASSERT_TRUE(ini.Open(path_));
  // With the file gone, a Close that wrote anything would bring it back.
  fs::remove(path_);
  EXPECT_TRUE(ini.Close());
  EXPECT_FALSE(fs::exists(path_)) << "a read-only use never writes";
}

TEST_F(IniFiles, AFailedWriteLeavesTheOldFile) {
  const std::string old = "[check]\ninit=1\n";
  std::ofstream(path_, std::ios::binary) << old;
  // A directory where the temporary file must go makes writing it fail.
  const std::string tmp = IniFile::TemporaryPath(path_);
  fs::create_directory(tmp);
  IniFile ini;
  ASSERT_TRUE(ini.Open(path_));
  ini.WriteReal("check", "init", 5);
  // The failure must come before the real file is touched: Close reports it, and the old content
  // is still whole.
  EXPECT_FALSE(ini.Close());
  EXPECT_EQ(ReadAll(path_), old);
  EXPECT_TRUE(fs::is_directory(tmp));
}

TEST_F(IniFiles, UnwritablePlacesFailWithoutLeftovers) {
  IniFile ini;
  const std::string nowhere = (dir_ / "no" / "such" / "dir" / "NuboSave.ini").string();
  // A path whose folders do not exist opens like a missing file. The trouble shows only at Close,
  // which creates no folders for it.
  EXPECT_TRUE(ini.Open(nowhere));
  ini.WriteReal("check", "init", 1);
  EXPECT_FALSE(ini.Close());
  EXPECT_FALSE(fs::exists(dir_ / "no"));

  // A directory standing where the file should be is unreadable and cannot be replaced.
  fs::create_directory(path_);
  EXPECT_FALSE(ini.Open(path_));
  EXPECT_FALSE(ini.SectionExists("check"));
  ini.WriteReal("check", "init", 1);
  EXPECT_FALSE(ini.Close());
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
  // Counting the entries catches a leftover under whatever name: only the directory made above may
  // remain.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  IniFile never;
  never.WriteReal("check", "init", 1);
  EXPECT_FALSE(never.Close()) << "changes but no file to write them to";
}

#if !defined(_WIN32)
// Whatever stands where the temporary file goes (a link to a file outside the folder, a file
// left by a program that ended) is replaced, never written through.
TEST_F(IniFiles, TheTemporaryFileIsMadeAnewNeverThroughALink) {
  const std::string outside = (dir_ / "outside.txt").string();
  std::ofstream(outside, std::ios::binary) << "not a save file\n";
  const std::string tmp = IniFile::TemporaryPath(path_);
  // The link sits exactly where Close will put its temporary file. Opening that name for writing
  // in the usual way would follow it and overwrite outside.txt.
  fs::create_symlink(outside, tmp);
  IniFile ini;
  ASSERT_TRUE(ini.Open(path_));
  ini.WriteReal("check", "init", 1);
  EXPECT_TRUE(ini.Close()) << ini.Error();
  EXPECT_EQ(ReadAll(outside), "not a save file\n");
  EXPECT_EQ(ReadAll(path_), "[check]\ninit=1\n");
  // symlink_status looks at the link itself, where a plain exists would follow it to outside.txt.
  // The next check rules out that the link was moved into place as the save file.
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
  EXPECT_FALSE(fs::is_symlink(path_));
}

// A fifo would hold the start in open() for ever, a device link would read without end: each
// is refused at once and said.
TEST_F(IniFiles, ANonFileIsUnreadableAtOnce) {
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  IniFile ini;
  EXPECT_FALSE(ini.Open(path_));
  EXPECT_EQ(ini.ReadError(), "a fifo, not a file");
  fs::remove(path_);
  // The device is reached through a link, so the check has to look at what the link leads to, not
  // at the link.
  fs::create_symlink("/dev/zero", path_);
  EXPECT_FALSE(ini.Open(path_));
  EXPECT_EQ(ini.ReadError(), "a device, not a file");
}
#endif

TEST(IniFile, TemporaryNames) {
  EXPECT_TRUE(IniFile::IsTemporaryName("NuboSave.ini.tmp", "NuboSave.ini"));
  EXPECT_TRUE(IniFile::IsTemporaryName("NuboSave.ini.tmp-4242", "NuboSave.ini"));
  // This ties the two functions together: the name a save really uses must be recognised as
  // temporary. IsTemporaryName takes bare file names, so the folder is cut off first.
  const std::string own = fs::path(IniFile::TemporaryPath("dir/NuboSave.ini")).filename().string();
  EXPECT_TRUE(IniFile::IsTemporaryName(own, "NuboSave.ini"));
  // Only .tmp, or .tmp- followed by digits to the end, is accepted. The list has no digits, a
  // letter after a digit, another suffix, another file's name and text straight after .tmp.
  for (const char* other : {"NuboSave.ini", "NuboSave.ini.tmp-", "NuboSave.ini.tmp-1x",
                            "NuboSave.ini.kept-1", "Other.ini.tmp-1", "NuboSave.ini.tmpx"})
    EXPECT_FALSE(IniFile::IsTemporaryName(other, "NuboSave.ini")) << other;
}

TEST_F(IniFiles, AFileTooLargeOrWithGarbageIsNotClean) {
  IniFile ini;
  EXPECT_TRUE(ini.Open(path_));
  EXPECT_TRUE(ini.Clean()) << "a missing file is a clean start";

  std::ofstream(path_) << "[check]\ninit=1\ngarbage\n";
  // Open tells whether the file could be read, Clean whether all of it was understood. One garbage
  // line fails only the second.
  EXPECT_TRUE(ini.Open(path_));
  EXPECT_FALSE(ini.Clean());
  EXPECT_EQ(ini.ReadReal("check", "init", -1), 1) << "the rest is read";
  ini.Close();

  std::string big = "[check]\ninit=1\n";
  // The first 15 bytes end in a newline, so the padding forms one long comment line. The file is
  // then valid and exactly kMaxFileBytes long, and only its size is being tested.
  big.resize(IniFile::kMaxFileBytes, ';');
  std::ofstream(path_, std::ios::binary) << big;
  EXPECT_TRUE(ini.Open(path_)) << "exactly at the limit";
  EXPECT_TRUE(ini.Clean());
  ini.Close();
  std::ofstream(path_, std::ios::binary) << big << '\n';
  EXPECT_FALSE(ini.Open(path_)) << "one byte more";
  EXPECT_FALSE(ini.Clean());
  EXPECT_FALSE(ini.KeyExists("check", "init")) << "not parsed at all";
  // Nothing of the oversized file was parsed, so the save holds this one key and the former
  // content is gone.
  ini.WriteReal("check", "init", 2);
  EXPECT_TRUE(ini.Close()) << "and replaced when written";
  EXPECT_EQ(ReadAll(path_), "[check]\ninit=2\n");
}

}  // namespace
}  // namespace nubo
