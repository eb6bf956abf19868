/*
 * Supplies the current date through a replaceable clock and does the date arithmetic behind
 * LocalDate. Day steps and the day of the year go through a plain day number, so month ends and
 * leap years need no special cases there. The shared clock is the installed one if there is one,
 * else a LocalClock that asks the system.
 */
#include "game/core/game_clock.h"

#include <ctime>

namespace game {
namespace {

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar, and back: the civil
// calendar counted in eras of 400 years, which repeat exactly.
long long daysFromCivil(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at the year's end; January and February
    // belong to the year before. 1 January 1970 gives year 1969, era 4 and day of era 135080,
    // hence 4 * 146097 + 135080 - 719468 = 0.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

LocalDate civilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing: the era's last day, 146096, becomes 145999 and so
    // year 399, where a plain division by 365 would give 400.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    LocalDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    date.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::unique_ptr<GameClock>& installedClock() {
    static std::unique_ptr<GameClock> clock;
    return clock;
}

} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int lastDayOfYear(int year) {
    return isLeapYear(year) ? 365 : 364;
}

int LocalDate::dayOfYear() const {
    return static_cast<int>(daysFromCivil(year, month, day) - daysFromCivil(year, 1, 1));
}

LocalDate LocalDate::plusDays(long long days) const {
    return civilFromDays(daysFromCivil(year, month, day) + days);
}

const GameClock& GameClock::shared() {
    static const LocalClock realClock;
    const std::unique_ptr<GameClock>& installed = installedClock();
    return installed ? *installed : static_cast<const GameClock&>(realClock);
}

// The caller owns the returned clock, and a reference to it taken earlier from shared() dies with
// it.
std::unique_ptr<GameClock> GameClock::setShared(std::unique_ptr<GameClock> clock) {
    std::unique_ptr<GameClock> previous = std::move(installedClock());
    installedClock() = std::move(clock);
    return previous;
}

LocalDate LocalClock::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        // A time the system cannot put on its calendar: the first day it can.
        return {};
    }
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace game
