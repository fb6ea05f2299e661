/*
 * Turns a clock reading into fixed-width texts and a seconds count, and draws random numbers. The
 * text methods and timer() each call the virtual now() once, so their fields belong to the same
 * instant. SystemClock settles in its constructor whether now() gives a fixed time or asks the
 * system at each call. Random can take its seed from a Clock, so a fixed clock gives a repeatable
 * sequence.
 */
#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

std::string two(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string four(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", v);
  return buf;
}

// "YYYY-MM-DDTHH:MM:SS"; false when the text is not one.
bool parseNow(const char* text, DateTime& out) {
  // Filled locally, so out keeps its old value when the text is refused.
  DateTime t;
  char sep = 0;
  int n = std::sscanf(text, "%4d-%2d-%2d%c%2d:%2d:%2d", &t.year, &t.month,
                      &t.day, &sep, &t.hour, &t.minute, &t.second);
  // The separator is read as a character and counts as one of the seven.
  if (n != 7 || (sep != 'T' && sep != ' ')) return false;
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59)
    return false;
  out = t;
  return true;
}

}  // namespace

std::string Clock::timeText() const {
  DateTime t = now();
  return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second);
}

std::string Clock::shortTimeText() const {
  DateTime t = now();
  return two(t.hour) + ":" + two(t.minute);
}

std::string Clock::borderDateText() const {
  DateTime t = now();
  return two(t.month) + "-" + two(t.day) + "-" + four(t.year);
}

std::string Clock::dateText() const {
  DateTime t = now();
  return two(t.day) + "/" + two(t.month) + "/" + four(t.year);
}

std::string Clock::shortDateText() const {
  DateTime t = now();
  return two(t.day) + "/" + two(t.month) + "/" + two(t.year % 100);
}

double Clock::timer() const {
  DateTime t = now();
  return t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

SystemClock::SystemClock() {
  const char* now = std::getenv("SORVENTI_NOW");
  if (now != nullptr && parseNow(now, fixed_time_)) fixed_ = true;
}

DateTime SystemClock::now() const {
  if (fixed_) return fixed_time_;
  std::time_t secs = std::time(nullptr);
  std::tm tm{};
  localtime_r(&secs, &tm);
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  return t;
}

void Random::randomizeFromTimer(const Clock& clock) {
  DateTime t = clock.now();
  // The seconds of the day, and the day itself so two days differ.
  std::uint32_t s = static_cast<std::uint32_t>(clock.timer());
  // 372 is 12 * 31, so different dates give different numbers before the shift. The seconds stay
  // below 86400 and fit in the low 17 bits, clear of the day.
  s ^= static_cast<std::uint32_t>((t.year * 372 + t.month * 31 + t.day)) << 17;
  engine_.seed(s);
}

double Random::next() {
  // 32 random bits scaled into [0, 1): the same sequence on every platform.
  return static_cast<double>(engine_()) / 4294967296.0;
}

int Random::upTo(int n) {
  // Returns without drawing, so the sequence does not advance.
  if (n < 1) return 1;
  // With n = 6, a draw of 0.5 gives 1 + 3 = 4.
  int v = 1 + static_cast<int>(next() * n);
  return v > n ? n : v;
}

}  // namespace platform
