// IniFile: the INI text file the save data lives in. The save operations open it, read or write a
// few keys and close it again; closing writes the file only if something changed, and replaces it
// in one step, so a crash leaves either the old file or the new one, never half of one.
//
// Layout as written:
//   [section]
//   number=100000          shortest text that reads back exactly, whole numbers without ".0"
//   name="Zoë \"Z\" ;#="   texts in double quotes; \\ \" \n \r \t and \xHH escape what must be
// Escaping of texts: a backslash and a double quote get a backslash; line feed, carriage return
// and tab are \n \r \t; every other control character (0-31, 127) and every byte that is not
// part of well-formed UTF-8 is \xHH with two upper-case hex digits. Enciphered names can hold
// bytes 128-255 that are not UTF-8, so they come out as \xHH, while names typed in any script,
// emoji included, stay readable as they are. The file is therefore always valid UTF-8 with one key
// a line, and every text, any byte from 0 to 255, reads back unchanged. Sections and keys keep the
// order they were first written in, so successive saves diff well. Read leniently, for files edited
// by hand or written by older versions: an unquoted value is trimmed and taken as is; `;` and `#`
// lines, lines without `=`, a quoted value that never closes, a UTF-8 byte-order mark at the start
// of a line are ignored; CRLF and lone CR end a line as LF does. A section name, a key or a bare
// value that is not well-formed UTF-8 or holds a control character other than a tab (a binary
// file, a UTF-16 one) does not read: its line is skipped as garbage, so that nothing written back
// as it stands can break the file's text (a quoted value is escaped when written). A
// key given twice in a section keeps its last value, and a section given twice is one section,
// its keys read on from where the first left off; either is reported (Duplicated), as no file the
// game writes has one. Comments are not written back. Names are case-sensitive and trimmed; a name
// cannot hold `=`, `]` or a line break. Reading costs time in proportion to the file's size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nubo {

class IniFile {
 public:
  // A save file is a few kilobytes; a bigger one is not ours and is not parsed.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  // Reads `path`. A missing file is an empty INI (true); an unreadable one, one that is no
  // regular file (a folder, a fifo, a device: never waited on) or one larger than kMaxFileBytes
  // is also taken as empty but returns false, and ReadError says why. Either way Close writes to
  // `path`.
  bool Open(const std::string& path);
  // Why the last Open could not read the file ("a fifo, not a file"); empty when it could.
  const std::string& ReadError() const { return readError_; }
  // Writes the file if anything changed since Open: to TemporaryPath, made anew (never through a
  // link or a file standing there), flushed to the disk and closed, then renamed over PATH, and
  // the folder flushed so that the rename lasts too. False, with the old file untouched, when that
  // fails. Leaves the object closed and empty either way.
  bool Close();
  // Where Close writes before it renames: PATH.tmp-PID, a name of this process's own, so that two
  // programs saving into one folder at once never write into each other's file.
  static std::string TemporaryPath(const std::string& path);
  // Whether `name` is a file name TemporaryPath gives (or once gave: PATH.tmp) for `fileName`:
  // such a file is a save some program was writing when it ended.
  static bool IsTemporaryName(std::string_view name, std::string_view fileName);
  // Why the last Close could not write the file ("No space left on device"); empty after one
  // that could.
  const std::string& Error() const { return error_; }
  // False when the last Open or ParseText met something it could not read: an unreadable or
  // oversized file, or a garbage line skipped (a quoted value that never closes among them).
  bool Clean() const { return clean_; }
  // The text did not end in a line break: its last line may have been cut short.
  bool CutShort() const { return cutShort_; }
  // Some line ended in a lone carriage return; read as a line end.
  bool LoneCr() const { return loneCr_; }
  // Some key was given twice in one section, or some section twice.
  bool Duplicated() const { return duplicated_; }

  // A value that does not read as a number gives `def`, whether written as a text or a number.
  double ReadReal(std::string_view section, std::string_view key, double def) const;
  // A number reads as its text ("100000").
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  void WriteReal(std::string_view section, std::string_view key, double value);
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  bool SectionExists(std::string_view section) const;
  bool KeyExists(std::string_view section, std::string_view key) const;
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);

  bool Changed() const { return changed_; }
  const std::string& Path() const { return path_; }
  // The text Close would write.
  std::string Text() const;
  // Replaces the contents with those of `text`, unchanged as far as Close is concerned. False if
  // some line was garbage (skipped); everything else is still read.
  bool ParseText(std::string_view text);

 private:
  struct Entry {
    std::string key;
    std::string value;    // unescaped
    bool quoted = false;  // written in quotes; numbers and hand-written bare values are not
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  // A key as the index finds it: its section's place in sections_ and its name.
  struct KeyName {
    std::size_t section;
    std::string key;
    bool operator==(const KeyName&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const KeyName& k) const;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const Entry* Find(std::string_view section, std::string_view key) const;
  // The section's place in sections_; kNone when there is none.
  std::size_t SectionAt(std::string_view name) const;
  // The section's place, made when missing; `added` says whether it was.
  std::size_t AddSection(std::string_view name, bool* added = nullptr);
  // False when the key was there already.
  bool Put(std::size_t section, std::string_view key, std::string value, bool quoted);
  // Both indexes anew from sections_, after something was taken out of it.
  void Reindex();
  void Reset();

  std::string path_;
  std::vector<Section> sections_;
  // Lookups cost the same however many keys the file holds: a file at the size cap reads in
  // time in proportion to its bytes.
  std::unordered_map<std::string, std::size_t> sectionIndex_;   // name -> place in sections_
  std::unordered_map<KeyName, std::size_t, KeyHash> keyIndex_;  // -> place in its entries
  bool changed_ = false;
  bool clean_ = true;
  bool cutShort_ = false;
  bool loneCr_ = false;
  bool duplicated_ = false;
  std::string error_, readError_;
};

}  // namespace nubo
