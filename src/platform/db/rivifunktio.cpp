/*
 * Lets a C++ callable work as an SQL function: the constructor registers a callback with the
 * address of the stored callable as its user data, the callback carries arguments and result
 * across, and the destructor unregisters the name. Since the engine holds the address of a member,
 * no statement may call the function once the object is gone.
 */
#include "platform/db/rivifunktio.h"

#include "platform/db/tietokanta.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

void rivifunktio(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    std::optional<qint64> arvot[8];
    for (int i = 0; i < argc && i < 8; ++i)
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL) arvot[i] = sqlite3_value_int64(argv[i]);
    try {
        const std::optional<qint64> tulos =
            (*static_cast<Rivifunktio::Laskenta*>(sqlite3_user_data(c)))({arvot, size_t(std::min(argc, 8))});
        if (tulos)
            sqlite3_result_int64(c, *tulos);
        else
            sqlite3_result_null(c);
    } catch (const Virhe& v) {
        // An exception must not unwind through the engine's C frames, so it leaves as an error
        // text, which the engine copies.
        sqlite3_result_error(c, v.viesti.toUtf8().constData(), -1);
    }
}

void poista(Tietokanta& db, const char* nimi, int argumentteja)
{
    sqlite3_create_function_v2(db.kahva(), nimi, argumentteja, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

Rivifunktio::Rivifunktio(Tietokanta& db, const char* nimi, int argumentteja, Laskenta laske)
    : db_(db), nimi_(nimi), argumentteja_(argumentteja), laske_(std::move(laske))
{
    if (argumentteja_ < 0 || argumentteja_ > 8 ||
        sqlite3_create_function_v2(db_.kahva(), nimi_, argumentteja_, SQLITE_UTF8, &laske_, rivifunktio, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Funktiota ei voi asettaa: ") + QLatin1String(nimi_));
}

Rivifunktio::~Rivifunktio() { poista(db_, nimi_, argumentteja_); }
