// DOS paths on a host directory tree, looked up without regard to case.
#include "platform/posix/HostDosFs.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {
// Finds files for DOS paths in a host directory tree by walking the path part by part and
// comparing names without regard to case. Resolve is the centre: List, Remove and Rename send
// their paths through it and pass on its DOS error numbers, with 0 for success. Relative paths
// start in the program directory and absolute ones in the root directory. Nothing is remembered
// between calls, so each one reads the directories afresh.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Splits a DOS path into its drive-less parts; `absolute` when it starts at the root.
std::vector<std::string> SplitPath(std::string_view path, bool* absolute) {
  // The drive letter is dropped, so paths on any drive lead into the same tree.
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    path.remove_prefix(2);
  *absolute = !path.empty() && IsSeparator(path[0]);
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (IsSeparator(c)) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part is kept even when empty: "MAPS\" gives "MAPS" and "", and Resolve reads the
  // empty end as naming a directory.
  parts.push_back(cur);
  // A leading separator leaves an empty first part, which must not be taken for a name.
  if (*absolute) parts.erase(parts.begin());
  return parts;
}

// Finds an entry of a host directory whose name equals `dos_name` without regard to case.
bool FindEntry(const fs::path& dir, const std::string& dos_name, fs::path* found) {
  std::error_code ec;
  // The error code keeps an unreadable directory from throwing; it simply has no matching entry.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The wanted name must already be in upper case. If two host names differ only in case, the
    // first one the host lists wins.
    if (Upper(name) == dos_name) {
      *found = it->path();
      return true;
    }
  }
  return false;
}

// Expands one part of an FCB-style pattern ("*" fills with "?") to a fixed width.
std::string ExpandPattern(std::string_view part, size_t width) {
  std::string out;
  for (char c : part) {
    if (out.size() >= width) break;
    if (c == '*') {
      while (out.size() < width) out += '?';
      break;
    }
    out += c;
  }
  while (out.size() < width) out += ' ';
  return out;
}

std::pair<std::string_view, std::string_view> SplitExt(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}
}  // namespace

// The second initializer reads program_dir_, so that member must be declared before root_dir_.
HostDosFs::HostDosFs(fs::path program_dir, fs::path root_dir)
    : program_dir_(std::move(program_dir)),
      root_dir_(root_dir.empty() ? program_dir_ : std::move(root_dir)) {}

// An empty result means that DOS could not hold the name. "longfilename.text" becomes
// "LONGFILE.TEX".
std::string HostDosFs::DosName(std::string_view name, bool pattern) {
  static constexpr std::string_view kBad = "\"+,/:;<=>[\\]|";
  if (name.empty()) return {};
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || kBad.find(c) != std::string_view::npos) return {};
    if (!pattern && (c == '*' || c == '?')) return {};
  }
  // These two must pass before the next test, which would refuse them for their empty base.
  if (name == "." || name == "..") return std::string(name);
  auto [base, ext] = SplitExt(name);
  // A second dot or a missing base, as in ".profile", is refused instead of cut.
  if (ext.find('.') != std::string_view::npos || base.empty()) return {};
  // DOS cuts long names to 8.3 rather than refusing them.
  std::string out = Upper(base.substr(0, 8));
  if (name.find('.') != std::string_view::npos && !ext.empty())
    out += "." + Upper(ext.substr(0, 3));
  return out;
}

bool HostDosFs::MatchesPattern(std::string_view name, std::string_view pattern) {
  auto [nb, ne] = SplitExt(name);
  auto [pb, pe] = SplitExt(pattern);
  const std::string n = ExpandPattern(nb, 8) + ExpandPattern(ne, 3);
  const std::string p = ExpandPattern(pb, 8) + ExpandPattern(pe, 3);
  for (size_t i = 0; i < n.size(); ++i)
    if (p[i] != '?' && std::toupper(static_cast<unsigned char>(p[i])) !=
                           std::toupper(static_cast<unsigned char>(n[i])))
      return false;
  return true;
}

// A missing last part is no error: exists stays false and host says where such a file would be
// created. A missing directory on the way is an error.
ResolvedPath HostDosFs::Resolve(std::string_view dos_path) {
  ResolvedPath out;
  bool absolute = false;
  std::vector<std::string> parts = SplitPath(dos_path, &absolute);
  if (parts.empty() || parts.back().empty()) {
    // A path that names a directory ("\", "MAPS\").
    if (!parts.empty()) parts.pop_back();
    if (parts.empty()) {
      out.host = (absolute ? root_dir_ : program_dir_).string();
      out.exists = out.is_directory = true;
      return out;
    }
  }
  fs::path base = absolute ? root_dir_ : program_dir_;
  // The stack holds the directories walked so far, so ".." goes back by dropping the top. Its
  // bottom entry is the start directory and is not dropped.
  std::vector<fs::path> stack{base};
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    // The part is cut to 8.3 before the search, so a host file with a longer name is not found
    // through its cut form.
    const std::string name = DosName(parts[i], false);
    if (name.empty()) {
      out.error = dos_error::kBadFileName;
      return out;
    }
    if (name == ".") continue;
    if (name == "..") {
      // The root's parent is the root, as on DOS.
      if (stack.size() > 1) stack.pop_back();
      continue;
    }
    fs::path found;
    std::error_code ec;
    if (FindEntry(stack.back(), name, &found)) {
      // A plain file in the middle of a path cannot be walked through.
      if (!last && !fs::is_directory(found, ec)) {
        out.error = dos_error::kPathNotFound;
        return out;
      }
      stack.push_back(found);
      if (last) {
        out.exists = true;
        out.is_directory = fs::is_directory(found, ec);
      }
    } else if (last) {
      // A new file gets the upper-case 8.3 name, whatever case was asked for.
      stack.push_back(stack.back() / name);
    } else {
      out.error = dos_error::kPathNotFound;
      return out;
    }
  }
  out.host = stack.back().string();
  // Paths such as "." or "MAPS\.." end where they began, at a directory that found no entry of its
  // own.
  if (parts.empty() || stack.size() == 1) {
    out.exists = true;
    out.is_directory = true;
  }
  return out;
}

std::vector<std::string> HostDosFs::List(std::string_view pattern, int* error) {
  *error = 0;
  std::string_view dir_part, name_part = pattern;
  const size_t cut = pattern.find_last_of("\\/:");
  if (cut != std::string_view::npos) {
    // The separator stays with the directory, so "\*.DAT" lists the root; without it the empty
    // text would mean the program directory.
    dir_part = pattern.substr(0, cut + 1);
    name_part = pattern.substr(cut + 1);
  }
  if (name_part.empty()) name_part = "*.*";
  std::string dir_text(dir_part);
  // A bare drive as in "C:*.DAT" stands for the program directory.
  if (dir_text.size() == 2 && dir_text[1] == ':') dir_text.clear();
  const ResolvedPath dir = Resolve(dir_text.empty() ? std::string_view{"."} : dir_text);
  if (dir.error != 0 || !dir.exists || !dir.is_directory) {
    *error = dir.error != 0 ? dir.error : dos_error::kPathNotFound;
    return {};
  }
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir.host, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // Files that DOS could not name stay invisible.
    if (DosName(name, false) != Upper(name)) continue;
    if (MatchesPattern(name, name_part)) names.push_back(name);
  }
  // The host lists entries in no fixed order. Sorting ignores case, but the names keep their host
  // spelling.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
  return names;
}

int HostDosFs::Remove(std::string_view dos_path) {
  const ResolvedPath p = Resolve(dos_path);
  if (p.error != 0) return p.error;
  if (!p.exists) return dos_error::kFileNotFound;
  // Needed because fs::remove would also delete an empty directory.
  if (p.is_directory) return dos_error::kPathFileAccess;
  std::error_code ec;
  fs::remove(p.host, ec);
  return ec ? dos_error::kPathFileAccess : 0;
}

int HostDosFs::Rename(std::string_view from, std::string_view to) {
  const ResolvedPath a = Resolve(from);
  if (a.error != 0) return a.error;
  if (!a.exists) return dos_error::kFileNotFound;
  const ResolvedPath b = Resolve(to);
  if (b.error != 0) return b.error;
  // On POSIX a rename silently replaces an existing target, so it is refused beforehand. The
  // lookup ignores case, so changing only the case of a name is refused too.
  if (b.exists) return dos_error::kFileExists;
  std::error_code ec;
  fs::rename(a.host, b.host, ec);
  return ec ? dos_error::kPathFileAccess : 0;
}

}  // namespace platform
