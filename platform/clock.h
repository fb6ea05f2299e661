// Date, time and the random numbers of the draw.
#ifndef SORVENTI_PLATFORM_CLOCK_H_
#define SORVENTI_PLATFORM_CLOCK_H_

#include <cstdint>
#include <random>
#include <string>

namespace platform {

struct DateTime {
  int year = 1996, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
  // "hh:mm:ss", "hh:mm", "mm-dd-yyyy", "dd/mm/yyyy", "dd/mm/yy".
  std::string timeText() const;
  std::string shortTimeText() const;
  std::string borderDateText() const;
  std::string dateText() const;
  std::string shortDateText() const;
  // Seconds since midnight, as the old timer gave them.
  double timer() const;
};

// The system clock, unless SORVENTI_NOW ("YYYY-MM-DDTHH:MM:SS") fixes it.
class SystemClock : public Clock {
 public:
  SystemClock();
  DateTime now() const override;

 private:
  bool fixed_ = false;
  DateTime fixed_time_;
};

// A clock that stands where the test puts it.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : t_(t) {}
  DateTime now() const override { return t_; }
  void set(DateTime t) { t_ = t; }

 private:
  DateTime t_;
};

// Random numbers in [0, 1), like the old RND. Seeded from the time of day in
// a real run (randomizeFromTimer), from a fixed seed in tests.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void seed(std::uint32_t s) { engine_.seed(s); }
  void randomizeFromTimer(const Clock& clock);
  double next();
  // A whole number from 1 to n.
  int upTo(int n);

 private:
  std::mt19937 engine_;
};

}  // namespace platform

#endif  // SORVENTI_PLATFORM_CLOCK_H_
