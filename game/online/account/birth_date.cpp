/*
 * Turns a typed date into yyyy-MM-dd text by matching it against strftime-like forms. Read tries
 * the ISO form and then the short form; Match takes the text apart into a Day, and Written checks
 * that Day against the calendar before formatting it. The first form that matches decides: if
 * Written refuses its date, no other form is tried.
 */
#include "game/online/account/birth_date.h"

#include <langinfo.h>
#include <locale.h>

#include <chrono>
#include <cstdio>

namespace {

// -1 marks a field not read yet, by which Match notices a form that lacks a year, month or day.
struct Day {
    int year = -1, month = -1, day = -1;
};

// Reads 1..maxDigits digits at `at`.
bool Digits(std::string_view text, std::size_t& at, std::size_t minDigits, std::size_t maxDigits, int& value) {
    value = 0;
    std::size_t n = 0;
    while (at < text.size() && n < maxDigits && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        ++n;
    }
    return n >= minDigits;
}

// The form must match the whole text, with nothing left over. With "%d.%m.%Y", "5.3.1990" gives
// day 5, month 3 and year 1990.
std::optional<Day> Match(std::string_view text, std::string_view form) {
    Day day;
    std::size_t at = 0;
    for (std::size_t f = 0; f < form.size(); ++f) {
        if (form[f] != '%' || f + 1 >= form.size()) {
            if (at >= text.size() || text[at] != form[f]) return std::nullopt;
            ++at;
            continue;
        }
        const char field = form[++f];
        int value = 0;
        switch (field) {
            case 'd':
            case 'e':
                // %e pads a one-digit day with a space, so one leading space is accepted.
                if (field == 'e' && at < text.size() && text[at] == ' ') ++at;
                if (!Digits(text, at, 1, 2, day.day)) return std::nullopt;
                break;
            case 'm':
                if (!Digits(text, at, 1, 2, day.month)) return std::nullopt;
                break;
            case 'y':
            case 'Y': {
                const std::size_t start = at;
                // Digits lets two to four digits through, so a year of three is refused here.
                if (!Digits(text, at, 2, 4, value) || at - start == 3) return std::nullopt;
                // This applies to the ISO form as well: "90-1-2" is read as 1990-01-02.
                if (at - start == 2) value += value >= 69 ? 1900 : 2000;
                day.year = value;
                break;
            }
            default: return std::nullopt;
        }
    }
    if (at != text.size() || day.year < 0 || day.month < 0 || day.day < 0) return std::nullopt;
    return day;
}

std::optional<std::string> Written(const Day& d) {
    using namespace std::chrono;
    const year_month_day ymd{year(d.year), month(static_cast<unsigned>(d.month)), day(static_cast<unsigned>(d.day))};
    // Today's date in UTC, as system_clock counts it, not in the local time zone.
    const year_month_day today{floor<days>(system_clock::now())};
    if (d.year < 1900 || !ymd.ok() || ymd > today) return std::nullopt;
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return std::string(out);
}

}  // namespace

std::optional<std::string> BirthDate::Read(std::string_view text) { return Read(text, LocaleShortForm()); }

std::optional<std::string> BirthDate::Read(std::string_view text, std::string_view shortForm) {
    for (const std::string_view form : {std::string_view("%Y-%m-%d"), shortForm}) {
        if (const std::optional<Day> day = Match(text, form)) return Written(*day);
    }
    return std::nullopt;
}

std::string BirthDate::LocaleShortForm() {
    std::string form = "%m/%d/%y";
    // A separate locale object leaves the process's own locale untouched. If it cannot be made,
    // the default form above stands.
    if (locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0))) {
        // Assigned to the string before freelocale, which ends the life of the pointed-to text.
        if (const char* format = nl_langinfo_l(D_FMT, locale); format && *format) form = format;
        freelocale(locale);
    }
    return form;
}
