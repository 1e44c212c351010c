/*
 * Turns log entries into lines of text and such lines back into entries. FormatLogLine puts the
 * time and timer before the text of FormatRequest and adds that of AnswerText where HasAnswer says
 * so. ParseLogLine splits a line into words, which ParseRequest and ParseAnswer then take in the
 * same order through one Tokens cursor. The switches for writing and reading mirror each other, so
 * a change to a kind's fields must be made on both sides.
 */
#include "recording/RecordingLog.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tallovik {
namespace {

struct KindName {
  LogKind Kind;
  const char* Name;
};

// Serves both directions, NameOf and KindFromName, so names must be unique and free of blanks. A
// kind without a row would be written as "?", which does not read back.
constexpr KindName kKindNames[] = {
    {LogKind::Tick, "tick"},
    {LogKind::ScreenWidth, "screen-width"},
    {LogKind::ScreenHeight, "screen-height"},
    {LogKind::WindowAt, "window-at"},
    {LogKind::IsWindow, "is-window"},
    {LogKind::IsVisible, "visible"},
    {LogKind::WindowRect, "window-rect"},
    {LogKind::WindowScale, "window-scale"},
    {LogKind::TopWindows, "top-windows"},
    {LogKind::Capture, "capture"},
    {LogKind::Sleep, "sleep"},
    {LogKind::Restart, "restart"},
    {LogKind::Stop, "stop"},
};

const char* NameOf(LogKind kind) {
  for (const KindName& k : kKindNames) {
    if (k.Kind == kind)
      return k.Name;
  }
  return "?";
}

std::string RectText(const ScreenRect& r) {
  return std::to_string(r.Left) + " " + std::to_string(r.Top) + " " + std::to_string(r.Right) +
         " " + std::to_string(r.Bottom);
}

// The part after "=". A capture of a table at 0 0 800 700 gives "000001.png table 0 0 800 700", or
// "refused table 0 0 800 700" when the picture name is empty.
std::string AnswerText(const LogEntry& e) {
  switch (e.Kind) {
    case LogKind::ScreenWidth:
    case LogKind::ScreenHeight:
    case LogKind::WindowAt:
    case LogKind::IsWindow:
    case LogKind::IsVisible:
      return std::to_string(e.Value);
    case LogKind::WindowRect:
      return e.Found ? RectText(e.Answer) : "none";
    case LogKind::WindowScale:
      return std::to_string(e.Scale.Numerator) + " " + std::to_string(e.Scale.Denominator);
    case LogKind::TopWindows: {
      std::string text;
      for (const WindowHandle window : e.TopWindows)
        text += (text.empty() ? "" : " ") + std::to_string(window);
      return text;
    }
    case LogKind::Capture:
      return (e.Picture.empty() ? std::string("refused") : e.Picture) + " table " +
             RectText(e.Table);
    default:
      return "";
  }
}

// Decides for writer and parser alike whether a line carries "=". A new kind counts as having an
// answer unless it is excluded here.
bool HasAnswer(LogKind kind) {
  return kind != LogKind::Tick && kind != LogKind::Sleep && kind != LogKind::Restart &&
         kind != LogKind::Stop;
}

// Reads whole tokens as numbers; anything left over, or a value out of range, fails.
template <typename T>
bool ReadNumber(const std::string& token, T& value) {
  // from_chars takes no leading blank or plus sign, and no minus for an unsigned type. For "12x"
  // it stops at the x, so ptr differs from end and the token is refused, though value already
  // holds 12.
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, value);
  return ec == std::errc() && ptr == end && !token.empty();
}

// A cursor over a line's words. A read moves on only when it succeeds; a failed one sets the error
// and returns false, so reads chained with && stop at the first failure and keep its message. The
// error string belongs to the caller and must outlive the cursor.
class Tokens {
 public:
  Tokens(std::vector<std::string> tokens, std::string& error)
      : tokens_(std::move(tokens)), error_(error) {}

  bool AtEnd() const { return next_ >= tokens_.size(); }

  bool Word(const char* expected) {
    if (AtEnd() || tokens_[next_] != expected)
      return Fail(std::string("expected '") + expected + "'");
    ++next_;
    return true;
  }
  bool Text(std::string& text, const char* what) {
    if (AtEnd())
      return Fail(std::string("missing ") + what);
    text = tokens_[next_++];
    return true;
  }
  template <typename T>
  bool Number(T& value, const char* what) {
    if (AtEnd())
      return Fail(std::string("missing ") + what);
    if (!ReadNumber(tokens_[next_], value))
      return Fail(std::string("'") + tokens_[next_] + "' is not a valid " + what);
    ++next_;
    return true;
  }
  bool Rect(ScreenRect& r, const char* what) {
    return Number(r.Left, what) && Number(r.Top, what) && Number(r.Right, what) &&
           Number(r.Bottom, what);
  }
  // Returns false so that a caller can report and leave in one statement.
  bool Fail(const std::string& what) {
    error_ = what;
    return false;
  }

 private:
  std::vector<std::string> tokens_;
  size_t next_ = 0;
  std::string& error_;
};

bool ParseRequest(Tokens& in, LogEntry& e) {
  switch (e.Kind) {
    case LogKind::WindowAt:
      return in.Number(e.X, "x") && in.Number(e.Y, "y");
    case LogKind::IsWindow:
    case LogKind::IsVisible:
    case LogKind::WindowRect:
    case LogKind::WindowScale:
      return in.Number(e.Window, "window handle");
    case LogKind::Capture:
      return in.Rect(e.Rect, "rectangle bound");
    case LogKind::Sleep:
      return in.Number(e.SleepMs, "wait");
    case LogKind::Stop:
      return in.Text(e.Reason, "reason");
    // The remaining kinds carry no arguments, so no word is taken.
    default:
      return true;
  }
}

bool ParseAnswer(Tokens& in, LogEntry& e) {
  switch (e.Kind) {
    case LogKind::ScreenWidth:
    case LogKind::ScreenHeight:
    case LogKind::WindowAt:
      return in.Number(e.Value, "answer");
    case LogKind::IsWindow:
    case LogKind::IsVisible:
      if (!in.Number(e.Value, "flag"))
        return false;
      // The number may parse and still be no flag: 2 is refused here.
      return e.Value <= 1 || in.Fail("a flag is 0 or 1");
    case LogKind::WindowRect: {
      // Taken as text because the first word is either "none" or the left bound. For "10 20 810
      // 720" it is "10", converted below before the other three are read; for "none" Found keeps
      // its default of false.
      std::string first;
      if (!in.Text(first, "rectangle"))
        return false;
      if (first == "none")
        return true;
      e.Found = true;
      ScreenRect r;
      if (!ReadNumber(first, r.Left))
        return in.Fail("'" + first + "' is not a valid rectangle bound");
      if (!in.Number(r.Top, "rectangle bound") || !in.Number(r.Right, "rectangle bound") ||
          !in.Number(r.Bottom, "rectangle bound")) {
        return false;
      }
      e.Answer = r;
      return true;
    }
    case LogKind::WindowScale:
      // Any pair reads back as recorded: the tracking itself refuses a scale it cannot use.
      return in.Number(e.Scale.Numerator, "scale term") &&
             in.Number(e.Scale.Denominator, "scale term");
    case LogKind::TopWindows:
      // The list has no count, so it takes every word left on the line. No words at all is valid
      // and gives an empty list.
      while (!in.AtEnd()) {
        WindowHandle window = kNoWindow;
        if (!in.Number(window, "window handle"))
          return false;
        e.TopWindows.push_back(window);
      }
      return true;
    case LogKind::Capture: {
      std::string picture;
      if (!in.Text(picture, "picture name"))
        return false;
      // Refused leaves Picture empty, the same sign AnswerText writes it from. Any other word must
      // pass the name check before it is stored.
      if (picture != "refused") {
        if (!IsSafePictureName(picture))
          return in.Fail("'" + picture + "' is not a picture name of this folder");
        e.Picture = picture;
      }
      return in.Word("table") && in.Rect(e.Table, "rectangle bound");
    }
    default:
      return true;
  }
}

bool KindFromName(const std::string& name, LogKind& kind) {
  for (const KindName& k : kKindNames) {
    if (name == k.Name) {
      kind = k.Kind;
      return true;
    }
  }
  return false;
}

}  // namespace

// Kinds without arguments give their bare name. The answer is left out, so two entries that asked
// the same thing format alike whatever came back.
std::string FormatRequest(const LogEntry& e) {
  std::string text = NameOf(e.Kind);
  switch (e.Kind) {
    case LogKind::WindowAt:
      return text + " " + std::to_string(e.X) + " " + std::to_string(e.Y);
    case LogKind::IsWindow:
    case LogKind::IsVisible:
    case LogKind::WindowRect:
    case LogKind::WindowScale:
      return text + " " + std::to_string(e.Window);
    case LogKind::Capture:
      return text + " " + RectText(e.Rect);
    case LogKind::Sleep:
      return text + " " + std::to_string(e.SleepMs);
    case LogKind::Stop:
      return text + " " + e.Reason;
    default:
      return text;
  }
}

std::string FormatLogLine(const LogEntry& e) {
  std::string line =
      std::to_string(e.AtMs) + " " + std::to_string(e.Timer) + " " + FormatRequest(e);
  if (HasAnswer(e.Kind)) {
    // An answer may be empty (no top-level window at all): the line then ends at "=".
    const std::string answer = AnswerText(e);
    line += answer.empty() ? " =" : " = " + answer;
  }
  return line;
}

bool IsSafePictureName(const std::string& name) {
  const std::string suffix = ".png";
  // The length is tested first: for a name shorter than the suffix the subtraction would wrap
  // round and compare would throw. A bare ".png" is refused too, and 64 characters in all leave at
  // most 60 before the suffix.
  if (name.size() <= suffix.size() || name.size() > 64 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  // Letters, digits, '-' and '_' before the suffix: no separator, no dot, so no "..".
  return std::all_of(name.begin(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                     [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9') || c == '-' || c == '_';
                     });
}

// For "1500 1 window-at 860 540 = 0" the cursor takes 1500 as time, 1 as timer and the name as
// kind; ParseRequest takes 860 and 540, and ParseAnswer the 0 after "=".
bool ParseLogLine(const std::string& line, LogEntry& entry, std::string& error) {
  // Words between runs of blanks, as the C locale's isspace has them.
  std::vector<std::string> words;
  // The range from tab to carriage return also covers line feed, so a line ending in a carriage
  // return still parses.
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  for (auto at = line.begin(); at != line.end();) {
    at = std::find_if_not(at, line.end(), blank);
    const auto end = std::find_if(at, line.end(), blank);
    // Trailing blanks leave both iterators at the end of the line, and no empty word is added.
    if (at != end)
      words.emplace_back(at, end);
    at = end;
  }
  Tokens in(std::move(words), error);
  // Filled locally and moved out only at the end, so a line that fails leaves the caller's entry
  // unchanged.
  LogEntry e;
  std::string kindName;
  if (!in.Number(e.AtMs, "time") || !in.Number(e.Timer, "timer") || !in.Text(kindName, "request")) {
    return false;
  }
  if (e.AtMs < 0)
    return in.Fail("a time is never negative");
  if (e.Timer < 0 || e.Timer > 2)
    return in.Fail("the timer is 0, 1 or 2");
  if (!KindFromName(kindName, e.Kind))
    return in.Fail("unknown request '" + kindName + "'");
  // Other kinds may have timer 0, since lookups can also be logged between ticks.
  if (e.Kind == LogKind::Tick && e.Timer == 0)
    return in.Fail("a tick names its timer, 1 or 2");
  if (!ParseRequest(in, e))
    return false;
  if (HasAnswer(e.Kind) && !(in.Word("=") && ParseAnswer(in, e)))
    return false;
  // Catches surplus words, as in "restart now", which the readers above never look at.
  if (!in.AtEnd())
    return in.Fail("more than the line's request and answer");
  entry = std::move(e);
  return true;
}

}  // namespace tallovik
