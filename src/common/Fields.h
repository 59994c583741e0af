// Comma-separated fields as the DOS programs wrote and read them: a file is a stream of fields
// separated by commas or line ends; texts may be quoted; numbers are written in their shortest
// single-precision form; lines end with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// Reads fields and lines from a text held in memory. Reading past the end sets `past_end`
// (the caller turns it into error 62) and gives an empty text or 0.
class FieldReader {
 public:
  explicit FieldReader(std::string text);
  // One text field: a quoted text up to its closing quote, or an unquoted text up to the next
  // comma or line end with the blanks around it removed.
  std::string ReadText();
  // One number field (the numeric value of the text up to the comma or line end).
  double ReadNumber();
  // The rest of the current line (LINE INPUT), without its line end.
  std::string ReadLine();
  // True when nothing but an end-of-file mark is left.
  bool AtEnd() const;
  // True once a read found nothing left.
  bool past_end() const { return past_end_; }
  void ClearPastEnd() { past_end_ = false; }

 private:
  std::string RawField();
  void SkipLineEnd();

  std::string text_;
  size_t pos_ = 0;
  size_t end_ = 0;  // the text ends at a Ctrl-Z, as DOS text files do
  bool past_end_ = false;
};

// Builds one field line (WRITE #): texts quoted, numbers in their shortest form, commas between.
class FieldWriter {
 public:
  FieldWriter& Text(std::string_view text);
  FieldWriter& Number(double value);
  // The line without its line end.
  const std::string& line() const { return line_; }

 private:
  void Comma();
  std::string line_;
  int fields_ = 0;
};

// Splits a DOS text into its lines: CR LF, a lone CR or a lone LF end a line; a Ctrl-Z ends the
// text. A last line without a line end is kept.
std::vector<std::string> SplitDosLines(std::string_view text);
// The same for a file of the program's own records (backups, track histories), read to its
// end: their lines hold texts heard on the air, where a Ctrl-Z is a byte like any other. Only
// the Ctrl-Z marks at the very end are the DOS end of the text.
std::vector<std::string> SplitRecordLines(std::string_view text);
// A text as one record line: a CR or LF inside it would end the line early and make the rest
// a record of its own, so each is written as a blank.
std::string SingleLine(std::string_view text);

inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace common
