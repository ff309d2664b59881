#pragma once
// The key a ledger lists a journal side's account under: the stored text
// trimmed, as UTF-8, so that rows are grouped by account without a QString
// made per side and row.
#include <QString>

#include <functional>
#include <string>
#include <string_view>

// The trimmed text. Plain ASCII (every account number in practice) is
// trimmed in place; other text is trimmed as a QString is and kept in `vara`.
inline std::string_view TiliAvain(std::string_view raaka, std::string& vara)
{
    for (char c : raaka)
        if (static_cast<unsigned char>(c) >= 0x80) {
            vara = QString::fromUtf8(raaka.data(), qsizetype(raaka.size())).trimmed().toStdString();
            return vara;
        }
    auto tyhja = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t a = 0, b = raaka.size();
    while (a < b && tyhja(raaka[a])) ++a;
    while (b > a && tyhja(raaka[b - 1])) --b;
    return raaka.substr(a, b - a);
}

// A hash of the keys that finds a std::string key by a string_view.
struct TiliAvaimenTiiviste {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
