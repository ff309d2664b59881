/*
 * Decides whether an account may be deleted, deletes it, forms the panel texts, and adds accounts
 * to the chart. The deletion itself checks nothing, so the obstacle text has to be asked for first
 * and be empty. Missing accounts go from two global lists into an offer of rows, and the accepted
 * rows come back to the adding routine, which checks them all before it writes any.
 */
#include "entry/tilipaneelit.h"

#include "chart/tilikartta.h"
#include "chart/tilinumero.h"
#include "common/kaannos.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

namespace {
// Control characters out, trimmed (as the dialogs' values are taken).
QString ilmanOhjausmerkkeja(const QString& s)
{
    // The characters are removed, not turned into blanks: "19", a TAB and "10" give "1910".
    QString t = s;
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\v')).remove(QLatin1Char('\t'));
    return t.trimmed();
}
}  // namespace

bool OnkoTilillaKirjauksia(Kirjanpitoistunto& istunto, const QString& tili)
{
    Tietokanta& db = istunto.db();
    const QString t = tili.trimmed();
    for (const QString& taulu : PaivakirjaTaulut(db)) {
        // A table name cannot be bound as a value, so it is quoted into the text; the account is
        // bound once and used four times.
        const QVariant v = db.Arvo(QStringLiteral("SELECT 1 FROM %1 WHERE Debet = ?1 OR Kredit = ?1 "
                                                  "OR TRIM(Debet) = ?1 OR TRIM(Kredit) = ?1 LIMIT 1")
                                       .arg(Lainaa(taulu)),
                                   {t});
        if (!v.isNull()) return true;
    }
    return false;
}

QString TilinPoistonEsteKirjaustilassa(Kirjanpitoistunto& istunto, const QString& tili, const QString& nimi)
{
    if (OnkoTilillaKirjauksia(istunto, tili))
        return KielelleRuu(QStringLiteral("En voi poistaa tiliä")) + QLatin1Char('\n') + tili + QStringLiteral("  ") +
               nimi + QLatin1Char('\n') + KielelleRuu(QStringLiteral("Sille on kirjattu tapahtumia."));
    return TilinPoistonEste(istunto.db(), tili);
}

void PoistaTiliKirjaustilassa(Kirjanpitoistunto& istunto, const QString& tili)
{
    Tietokanta& db = istunto.db();
    IstunnonTapahtuma t(istunto);
    // COLLATE BINARY makes the match exact whatever collation the column has, so deleting "a1"
    // leaves "A1" in place.
    db.Suorita(QStringLiteral("DELETE FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY"), {tili});
    // The temporary view table need not exist, and deleting from a missing table would be an SQL
    // error.
    if (db.Arvo(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND name = 'ApuTilikartta'"))
            .toInt() > 0)
        db.Suorita(QStringLiteral("DELETE FROM temp.ApuTilikartta WHERE Tilinumero = ?"), {tili});
    t.Ilmoita({Muutos::Tilikartta, QStringLiteral("Tilikartta"), {tili}});
    t.Vahvista();
}

int TilinPoistonJalkeinenRivi(int paikka, int maara)
{
    if (maara <= 1) return -1;
    // Positions count from 0 in the list as it was before the deletion: of 5 rows, 1 gives 2 and
    // the last, 4, gives 3.
    return paikka + 1 < maara ? paikka + 1 : paikka - 1;
}

QString TiliPaneelinTeksti(const QString& numero, const QString& nimi)
{
    return QStringLiteral(" ") + numero + QStringLiteral("  ") + nimi;
}

QString PuuttuvanTilinTeksti(const QString& nykyinen, const QString& tili, bool kredit)
{
    if (kredit && !nykyinen.isEmpty()) return nykyinen + KielelleRuu(QStringLiteral(" ja tili ")) + tili;
    return KielelleRuu(QStringLiteral(" Tilikartasta puuttuu tili '")) + tili + QStringLiteral("'");
}

bool EiTilia(const QString& tili)
{
    const QString t = tili.trimmed();
    return t.isEmpty() || t == QStringLiteral("****");
}

QStringList Alv10Tiedostorivit(Kirjanpitoistunto& istunto, const QString& tietokanta)
{
    const auto rivit = istunto.db().Rivit(
        QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta WHERE ALVtunnus LIKE '*10*' "
                       "ORDER BY Tilinumero"));
    if (rivit.empty()) return {};
    QStringList l{QStringLiteral("Tilikausitietokanta: ") + tietokanta,
                  QStringLiteral("Tilit, joiden ALV-koodissa esiintyy 10:"), QString()};
    // Number and code are cut to ten characters and then padded to ten, so a long value cannot
    // push the next column aside.
    for (const QVariantList& r : rivit)
        l << r[0].toString().left(10).leftJustified(10) + r[1].toString().left(10).leftJustified(10) +
                 r[2].toString();
    return l;
}

std::optional<PuuttuvatTilit> PuuttuvatTilitLisattaviksi()
{
    if (gPuuttuvatKerataan.compare(QStringLiteral("True"), Qt::CaseInsensitive) != 0) return std::nullopt;
    if (gPuuttuvatTilit.isEmpty()) return std::nullopt;
    gPuuttuvatKerataan = QStringLiteral("False");
    PuuttuvatTilit p;
    p.lista = gPuuttuvatTilit.trimmed();
    // The list must end with a separator, which is cut off here: "1910,3000," gives two accounts
    // and no empty third one.
    p.lista.chop(1);
    const QStringList tilit = p.lista.split(QLatin1Char(','));
    // Names are parted by character 7, so a name may contain a comma. They pair with the numbers
    // by position; a missing or blank name is replaced by the number.
    const QStringList nimet = gPuuttuvatTilitNimet.split(QChar(7));
    for (int i = 0; i < tilit.size() && i < 22; ++i) {
        LisattavaTili t;
        t.numero = tilit[i].trimmed();
        t.nimi = nimet.value(i).trimmed();
        if (t.nimi.isEmpty()) t.nimi = t.numero;
        p.rivit.push_back(t);
    }
    p.yli22 = tilit.size() > 22;
    return p;
}

QString LisaaHyvaksytytTilit(Kirjanpitoistunto& istunto, const std::vector<LisattavaTili>& rivit)
{
    QList<TilinTiedot> tilit;
    QStringList numerot;
    for (size_t i = 0; i < rivit.size(); ++i) {
        const LisattavaTili& r = rivit[i];
        const QString numero = ilmanOhjausmerkkeja(r.numero);
        if (numero.isEmpty()) continue;
        Tilinumerotulos tulos = TarkistaTilinumero(istunto.db(), numero);
        // The chart does not yet hold the earlier rows of this batch, so a number given twice is
        // caught against the numbers gathered so far.
        if (tulos == Tilinumerotulos::Kelpaa && numerot.contains(numero)) tulos = Tilinumerotulos::Kaytossa;
        // Thrown while nothing has been written yet. The row number counts the skipped empty rows
        // too, so it matches the row's place in the input.
        if (tulos != Tilinumerotulos::Kelpaa)
            throw Virhe(0, QStringLiteral("Rivin %1 tiliä %2 ei voi lisätä: %3 Yhtään tiliä ei lisätty.")
                               .arg(i + 1)
                               .arg(numero, tulos == Tilinumerotulos::Kaytossa ? TilinumeroKaytossaViesti()
                                                                                : TilinumeroEiLukuViesti()));
        numerot << numero;
        tilit << TilinTiedot{numero, ilmanOhjausmerkkeja(r.alvkoodi).toUpper(), ilmanOhjausmerkkeja(r.nimi),
                             r.erittely.left(1).trimmed(), r.selitepakko ? QStringLiteral("X") : QString()};
    }
    if (!tilit.isEmpty()) LisaaTilitKarttaan(istunto, tilit);
    // Empty when every row was skipped.
    return numerot.value(0);
}
