// Comma-separated fields and DOS text lines.
#include "common/Fields.h"

#include "common/NumberText.h"

namespace common {

// Everything from the first Ctrl-Z on is out of reach: for "AB", Ctrl-Z, "CD" the end is 2. The
// other methods test against `end_`, not the text's size.
FieldReader::FieldReader(std::string text) : text_(std::move(text)) {
  end_ = text_.find('\x1a');
  if (end_ == std::string::npos) end_ = text_.size();
}

bool FieldReader::AtEnd() const {
  return pos_ >= end_;
}

// Takes one line end at most: CR LF, a lone CR or a lone LF. An empty line that follows is kept.
void FieldReader::SkipLineEnd() {
  if (pos_ < end_ && text_[pos_] == '\r') ++pos_;
  if (pos_ < end_ && text_[pos_] == '\n') ++pos_;
}

std::string FieldReader::RawField() {
  // Leading blanks are not part of a field.
  while (pos_ < end_ && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  // An empty field is no error; the flag is set only when nothing is left to read.
  if (pos_ >= end_) {
    past_end_ = true;
    return {};
  }
  std::string out;
  if (text_[pos_] == '"') {
    ++pos_;
    // A comma inside quotes belongs to the text, but a line end closes the field even without a
    // closing quote.
    while (pos_ < end_ && text_[pos_] != '"' && text_[pos_] != '\r' && text_[pos_] != '\n')
      out += text_[pos_++];
    if (pos_ < end_ && text_[pos_] == '"') ++pos_;
    // Whatever stands between the closing quote and the separator is passed over.
    while (pos_ < end_ && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  } else {
    while (pos_ < end_ && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
      out += text_[pos_++];
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  }
  // Exactly one separator is consumed, so "1,,2" reads as "1", an empty field and "2".
  if (pos_ < end_ && text_[pos_] == ',')
    ++pos_;
  else
    SkipLineEnd();
  return out;
}

std::string FieldReader::ReadText() {
  return RawField();
}

double FieldReader::ReadNumber() {
  return Val(RawField());
}

// Starts wherever the last read stopped, so after a field read it gives the remainder of that
// line.
std::string FieldReader::ReadLine() {
  if (pos_ >= end_) {
    past_end_ = true;
    return {};
  }
  const size_t start = pos_;
  while (pos_ < end_ && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  std::string out = text_.substr(start, pos_ - start);
  SkipLineEnd();
  return out;
}

// Called before each field is added, so Text("A") and then Number(0.5) build "A",.5 with no comma
// at either end.
void FieldWriter::Comma() {
  if (fields_++ > 0) line_ += ',';
}

FieldWriter& FieldWriter::Text(std::string_view text) {
  Comma();
  line_ += '"';
  line_ += text;
  line_ += '"';
  return *this;
}

FieldWriter& FieldWriter::Number(double value) {
  Comma();
  line_ += NumDigits(value);
  return *this;
}

std::vector<std::string> SplitDosLines(std::string_view text) {
  const size_t eof = text.find('\x1a');
  if (eof != std::string_view::npos) text = text.substr(0, eof);
  return SplitRecordLines(text);
}

std::string SingleLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

std::vector<std::string> SplitRecordLines(std::string_view text) {
  while (!text.empty() && text.back() == '\x1a') text.remove_suffix(1);
  std::vector<std::string> lines;
  size_t start = 0;
  // For "A", CR LF, LF, "B" this gives "A", an empty line and "B": the LF after a CR is skipped,
  // the next one ends a line of its own.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // A text that ends with a line end gets no extra empty line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace common
