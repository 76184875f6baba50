#pragma once
// BirthDate: reads a typed birth date as the device's culture writes dates. Accepted: the ISO
// form yyyy-MM-dd, and the short date form of the locale's LC_TIME (nl_langinfo's D_FMT: for
// example "%m/%d/%y" in the C and English locales, "%d.%m.%Y" in German, "%d/%m/%Y" in
// British English), with one- or two-digit days and months and a two- or four-digit year where
// the form has a year (two digits: 69-99 are 19xx, 00-68 are 20xx). The day must exist in the
// calendar, from the year 1900 up to today.

#include <optional>
#include <string>
#include <string_view>

struct BirthDate {
    // "yyyy-MM-dd", or none when the text is not a date in either form.
    static std::optional<std::string> Read(std::string_view text);
    // With the short form given as a strftime pattern (%d, %e, %m, %y, %Y and literal characters).
    static std::optional<std::string> Read(std::string_view text, std::string_view shortForm);
    // The locale's short form, from the environment (LC_ALL, LC_TIME, LANG).
    static std::string LocaleShortForm();
};
