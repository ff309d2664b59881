#pragma once
// The account-number rule that every dialog and the chart grid apply: a
// whole number written with the digits 0 to 9 only, 1 to 8 characters
// (the width of `Tilinumero`), no leading zero except the number "0" itself,
// and not yet in the chart (compared as exact text). Charts read from files
// or older databases may hold other numbers; they are kept as they are.
#include <QString>
#include <optional>

class Tietokanta;

enum class Tilinumerotulos { Kelpaa, EiLuku, Kaytossa };

// The form alone: "0", "3012" and "99999999" pass; "", "0123", "12 3",
// "12.0", "12.5", "-12", "+5", "1E3" and "123456789" do not.
bool OnkoTilinumeronMuoto(const QString& numero);
// True when the chart of the database has an account numbered exactly so.
bool OnkoTilinumeroKaytossa(Tietokanta& db, const QString& numero);
// The name of the account numbered exactly so; nothing when the chart has none.
std::optional<QString> KartanTilinNimi(Tietokanta& db, const QString& numero);
// The form first, then the chart.
Tilinumerotulos TarkistaTilinumero(Tietokanta& db, const QString& numero);

// The messages of the number dialog (translated).
QString TilinumeroEiLukuViesti();
QString TilinumeroKaytossaViesti();
