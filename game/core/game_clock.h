#pragma once

#include <memory>

namespace game {

// A day on the player's calendar, in local time.
struct LocalDate {
    int year = 1970;
    // 1 (January) to 12.
    int month = 1;
    // 1 to 31.
    int day = 1;

    // 0 for 1 January up to 364, or 365 on 31 December of a leap year.
    int dayOfYear() const;
    // The date `days` later (earlier when negative).
    LocalDate plusDays(long long days) const;
    // The day before.
    LocalDate previous() const { return plusDays(-1); }

    bool operator==(const LocalDate&) const = default;
};

bool isLeapYear(int year);
// The day of the year of 31 December of `year`: 364, or 365 in a leap year.
int lastDayOfYear(int year);

// Where the game's rules read the date (the daily sign-in). The real clock reads local time; tests
// and scripts put a clock set to a chosen day in its place, so a rule that depends on the day can be
// played on any day. Nothing else in the game asks the system for the date.
class GameClock {
public:
    virtual ~GameClock() = default;
    virtual LocalDate today() const = 0;

    // The clock the game reads: the real one unless another has been installed.
    static const GameClock& shared();
    // Installs `clock` (null goes back to the real one) and returns the one it replaces.
    static std::unique_ptr<GameClock> setShared(std::unique_ptr<GameClock> clock);
};

// The wall clock, in the machine's local time.
class LocalClock : public GameClock {
public:
    LocalDate today() const override;
};

// A clock that stands on one day until it is moved.
class FixedClock : public GameClock {
public:
    explicit FixedClock(LocalDate date) : date_(date) {}
    LocalDate today() const override { return date_; }
    void moveDays(long long days) { date_ = date_.plusDays(days); }

private:
    LocalDate date_;
};

} // namespace game
