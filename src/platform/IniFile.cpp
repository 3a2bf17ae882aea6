#include "platform/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/FileRead.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Number(double v) {
  // Fixed notation keeps scores and counts readable (100000, not 1e+05); only numbers whose fixed
  // form would run to dozens of digits fall back to the exponent form. 1e308 needs 309 digits.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (r.ptr - buf > 24) r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool ToNumber(std::string_view s, double& out) {
  s = Trim(s);
  if (s.starts_with('+')) s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Everything a player can type stays readable; control characters and bytes that are not UTF-8
// (enciphered names can hold any byte) become escapes, so the file stays one valid text line each.
std::string Quote(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = Utf8SequenceAt(s, i);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F || n == 0) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    ++i;
  }
  return out + '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A value is quoted when it opens with '"' and its first unescaped '"' after that ends it.
// Anything else is a bare value; an unknown escape is kept as written.
bool Unquote(std::string_view v, std::string& out) {
  if (v.size() < 2 || v.front() != '"') return false;
  out.clear();
  for (std::size_t i = 1; i < v.size(); ++i) {
    char c = v[i];
    if (c == '"') return i + 1 == v.size();
    if (c != '\\' || i + 1 == v.size()) {
      out += c;
      continue;
    }
    char e = v[++i];
    switch (e) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x':
        if (i + 2 < v.size() && HexDigit(v[i + 1]) >= 0 && HexDigit(v[i + 2]) >= 0) {
          out += static_cast<char>(HexDigit(v[i + 1]) * 16 + HexDigit(v[i + 2]));
          i += 2;
          break;
        }
        [[fallthrough]];
      default:
        out += '\\';
        out += e;
    }
  }
  return false;
}

// A value that opens a quote and never closes it: a line cut short.
bool Unterminated(std::string_view v) {
  if (!v.starts_with('"')) return false;
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] == '\\')
      ++i;
    else if (v[i] == '"')
      return false;
  }
  return true;
}

// Whether a raw line can be written back as it stands and keep the file a text: well-formed
// UTF-8 without control characters, tabs aside.
bool Readable(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    const std::size_t n = Utf8SequenceAt(line, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// The temporary file, made where nothing stands: a file left by an earlier program of the same
// number, or a link planted there, is taken away first, never written through. A descriptor, or
// -1 with errno set.
int CreateFresh(const std::string& tmp) {
#if defined(_WIN32)
  const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
  int fd = _open(tmp.c_str(), flags, _S_IREAD | _S_IWRITE);
  if (fd < 0 && errno == EEXIST && _unlink(tmp.c_str()) == 0)
    fd = _open(tmp.c_str(), flags, _S_IREAD | _S_IWRITE);
#else
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(tmp.c_str(), flags, 0666);
  if (fd < 0 && errno == EEXIST && unlink(tmp.c_str()) == 0) fd = open(tmp.c_str(), flags, 0666);
#endif
  return fd;
}

// On failure `error` says why, as the system put it.
bool WriteReplacing(const std::string& path, const std::string& text, std::string& error) {
  if (path.empty()) return false;
  const std::string tmp = IniFile::TemporaryPath(path);
  const int fd = CreateFresh(tmp);
  std::FILE* f = nullptr;
  if (fd >= 0) {
#if defined(_WIN32)
    f = _fdopen(fd, "wb");
    if (!f) _close(fd);
#else
    f = fdopen(fd, "wb");
    if (!f) close(fd);
#endif
  }
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  // The first step that fails names the reason; the later ones would only echo it.
  auto step = [&](bool done) {
    if (!done && error.empty()) error = std::strerror(errno ? errno : EIO);
    return done;
  };
  errno = 0;
  bool ok = step(std::fwrite(text.data(), 1, text.size(), f) == text.size());
  ok = step(std::fflush(f) == 0) && ok;
#if defined(__unix__) || defined(__APPLE__)
  // Without this a power cut can persist the rename before the data: an empty save file.
  ok = step(fsync(fileno(f)) == 0) && ok;
#endif
  ok = step(std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(tmp, path, ec);
    if (ec) error = ec.message();
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
#if defined(__unix__) || defined(__APPLE__)
  // The rename lives in the folder: until the folder is on the disk too, a power cut can bring
  // back the old file, or none.
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
#endif
  return true;
}

}  // namespace

std::string IniFile::TemporaryPath(const std::string& path) {
#if defined(_WIN32)
  const long pid = _getpid();
#else
  const long pid = getpid();
#endif
  return path + ".tmp-" + std::to_string(pid);
}

bool IniFile::IsTemporaryName(std::string_view name, std::string_view fileName) {
  if (!name.starts_with(fileName)) return false;
  name.remove_prefix(fileName.size());
  if (name == ".tmp") return true;
  if (!name.starts_with(".tmp-")) return false;
  name.remove_prefix(5);
  return !name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos;
}

void IniFile::Reset() {
  sections_.clear();
  sectionIndex_.clear();
  keyIndex_.clear();
  changed_ = false;
  clean_ = true;
  cutShort_ = loneCr_ = duplicated_ = false;
}

bool IniFile::Open(const std::string& path) {
  path_ = path;
  Reset();
  readError_.clear();
  std::string text;
  const FileStatus status = ReadFileBounded(path, kMaxFileBytes, text, readError_);
  if (status == FileStatus::Missing) {
    readError_.clear();
    return true;
  }
  if (status != FileStatus::Ok) {
    clean_ = false;
    return false;
  }
  ParseText(text);
  return true;
}

bool IniFile::Close() {
  error_.clear();
  bool ok = !changed_ || WriteReplacing(path_, Text(), error_);
  path_.clear();
  Reset();
  return ok;
}

std::size_t IniFile::KeyHash::operator()(const KeyName& k) const {
  return std::hash<std::string>{}(k.key) ^ (k.section * 0x9E3779B97F4A7C15ull);
}

std::size_t IniFile::SectionAt(std::string_view name) const {
  const auto it = sectionIndex_.find(std::string(Trim(name)));
  return it == sectionIndex_.end() ? kNone : it->second;
}

std::size_t IniFile::AddSection(std::string_view name, bool* added) {
  name = Trim(name);
  const auto [it, made] = sectionIndex_.emplace(std::string(name), sections_.size());
  if (made) sections_.push_back(Section{std::string(name), {}});
  if (added) *added = made;
  return it->second;
}

const IniFile::Entry* IniFile::Find(std::string_view section, std::string_view key) const {
  const std::size_t at = SectionAt(section);
  if (at == kNone) return nullptr;
  const auto it = keyIndex_.find(KeyName{at, std::string(Trim(key))});
  return it == keyIndex_.end() ? nullptr : &sections_[at].entries[it->second];
}

bool IniFile::Put(std::size_t section, std::string_view key, std::string value, bool quoted) {
  std::vector<Entry>& entries = sections_[section].entries;
  key = Trim(key);
  const auto [it, added] = keyIndex_.emplace(KeyName{section, std::string(key)}, entries.size());
  if (added) {
    entries.push_back({std::string(key), std::move(value), quoted});
    changed_ = true;
    return true;
  }
  Entry& e = entries[it->second];
  if (e.value != value || e.quoted != quoted) {
    e.value = std::move(value);
    e.quoted = quoted;
    changed_ = true;
  }
  return false;
}

void IniFile::Reindex() {
  sectionIndex_.clear();
  keyIndex_.clear();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    sectionIndex_.emplace(sections_[s].name, s);
    for (std::size_t e = 0; e < sections_[s].entries.size(); ++e)
      keyIndex_.emplace(KeyName{s, sections_[s].entries[e].key}, e);
  }
}

double IniFile::ReadReal(std::string_view section, std::string_view key, double def) const {
  const Entry* e = Find(section, key);
  double v;
  return e && ToNumber(e->value, v) ? v : def;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  const Entry* e = Find(section, key);
  return e ? e->value : std::string(def);
}

void IniFile::WriteReal(std::string_view section, std::string_view key, double value) {
  Put(AddSection(section), key, Number(value), false);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Put(AddSection(section), key, std::string(value), true);
}

bool IniFile::SectionExists(std::string_view section) const {
  return SectionAt(section) != kNone;
}

bool IniFile::KeyExists(std::string_view section, std::string_view key) const {
  return Find(section, key) != nullptr;
}

// Deleting is rare (never in a load): the indexes are simply made again.
void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  const std::size_t at = SectionAt(section);
  if (at == kNone) return;
  const auto it = keyIndex_.find(KeyName{at, std::string(Trim(key))});
  if (it == keyIndex_.end()) return;
  std::vector<Entry>& entries = sections_[at].entries;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  Reindex();
  changed_ = true;
}

void IniFile::DeleteSection(std::string_view section) {
  const std::size_t at = SectionAt(section);
  if (at == kNone) return;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at));
  Reindex();
  changed_ = true;
}

std::string IniFile::Text() const {
  std::string out;
  auto entries = [&](const Section& s) {
    for (const Entry& e : s.entries)
      out += e.key + '=' + (e.quoted ? Quote(e.value) : e.value) + '\n';
  };
  // Keys outside any section can only be written before the first header.
  for (const Section& s : sections_)
    if (s.name.empty()) entries(s);
  for (const Section& s : sections_) {
    if (s.name.empty()) continue;
    if (!out.empty()) out += '\n';
    out += '[' + s.name + "]\n";
    entries(s);
  }
  return out;
}

bool IniFile::ParseText(std::string_view text) {
  Reset();
  keyIndex_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  bool clean = true;
  bool duplicated = false;
  // Keys before the first header go in the section without a name, made at the first of them.
  std::size_t section = kNone;
  std::string unquoted;
  std::size_t pos = 0;
  bool loneCr = false;
  while (pos < text.size()) {
    // A line ends in LF, CRLF or a lone CR: a file whose lines end in lone CRs (an old Mac
    // editor, a copy that turned the line ends) would otherwise read as one line, and lose
    // everything after its first header.
    std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    std::size_t next = end + 1;
    if (end < text.size() && text[end] == '\r') {
      if (end + 1 < text.size() && text[end + 1] == '\n')
        ++next;
      else
        loneCr = true;
    }
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = next;
    // A byte-order mark is ignored wherever a line starts, not only the file: pieces of files
    // pasted together keep theirs, and a key must not read differently once it is written first.
    while (line.starts_with("\xEF\xBB\xBF")) line = Trim(line.substr(3));
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      if (close == std::string_view::npos) {
        clean = false;
        continue;
      }
      const std::string_view name = Trim(line.substr(1, close - 1));
      // Garbage, as a header cut short is: what follows reads on in the section before.
      if (!Readable(name)) {
        clean = false;
        continue;
      }
      // An empty section is still a section: SectionExists must see it after a reload.
      bool added = false;
      section = AddSection(name, &added);
      duplicated |= !added;
      continue;
    }
    std::size_t eq = line.find('=');
    std::string_view key = eq == std::string_view::npos ? "" : Trim(line.substr(0, eq));
    // What is written back as it stands must be text; a quoted value is escaped when written.
    if (key.empty() || !Readable(key)) {
      clean = false;
      continue;
    }
    std::string_view value = Trim(line.substr(eq + 1));
    if (section == kNone) section = AddSection("");
    if (Unquote(value, unquoted)) {
      duplicated |= !Put(section, key, unquoted, true);
    } else if (Unterminated(value) || !Readable(value)) {
      // A quote that never closes is a line cut short: what it holds is not the value that was
      // written, so the key is not read at all.
      clean = false;
    } else {
      duplicated |= !Put(section, key, std::string(value), false);
    }
  }
  // Every line the game writes ends in a line feed: text after the last one was cut short.
  cutShort_ = !text.empty() && text.back() != '\n' && text.back() != '\r';
  loneCr_ = loneCr;
  duplicated_ = duplicated;
  changed_ = false;
  clean_ = clean;
  return clean;
}

}  // namespace nubo
