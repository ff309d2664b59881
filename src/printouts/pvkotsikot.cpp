/*
 * Builds the header lines shared by the screen, clipboard and delimited outputs of a journal, and
 * walks journal rows one by one for the code that prints or lists them. The header builders differ
 * in padding, quoting and separators but take the company and database lines from the same two
 * helpers. KayPaivakirjaLapi and KayPvkRivitLapi both end in KayPvkTaulutLapi, which reads the
 * tables in turn, marks where the voucher changes and hands each row to the caller's function. The
 * walk returns false only for a row without a voucher number; a caller that stops it gets true.
 */
#include "printouts/pvkotsikot.h"

#include "output/tulostusasetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "journal/istunto.h"
#include "platform/db/lukija.h"
#include "platform/db/viipalelukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
QString Tayta(const QString& t, int L) { return t.size() >= L ? t : t + QString(L - t.size(), QLatin1Char(' ')); }
QString TaytaTaiKatkaise(const QString& t, int L) { return t.size() >= L ? t.left(L) : Tayta(t, L); }
// A text too long for n loses its beginning, so the last digits stay: "12345" in 3 gives "345".
// Vasemmalle keeps the beginning instead and gives "123".
QString Oikealle(const QString& t, int n)
{
    if (n <= 0)
        return QString();
    return t.size() > n ? t.right(n) : QString(n - t.size(), QLatin1Char(' ')) + t;
}
QString Vasemmalle(const QString& t, int n)
{
    if (n <= 0)
        return QString();
    return t.size() > n ? t.left(n) : t + QString(n - t.size(), QLatin1Char(' '));
}
QString Yritysrivi(const QString& taulu) { return gYrityksenNimi + QStringLiteral(" - ") + PvkNimiOtsikkoon(taulu); }
QString Tietokantarivi() { return QStringLiteral("Tietokanta = ") + gTilikausiTietokanta; }
} // namespace

// Drops the first six characters whatever they are: "pvk01_Myynti" gives "Myynti". A name of six
// characters or fewer gives an empty text.
QString PvkNimiOtsikkoon(const QString& taulu) { return taulu.mid(6); }

QString PvkTasaOtsikkorivi(const PvkSarakkeet& s, int L)
{
    QString r;
    for (int i = 0; i < 10; ++i) {
        if (!s[i].nakyvissa)
            continue;
        const int n = PvkTekstiLeveys(s[i]);
        // Columns 0 and 9 are set right, the others left. Each visible column takes its width and
        // one blank, so widths 5 and 10 fill 5 + 1 + 10 + 1 = 17 characters before the line is
        // fitted to L.
        r += (i == 0 || i == 9) ? Oikealle(PvkTekstiOtsikko(i), n) : Vasemmalle(PvkTekstiOtsikko(i), n);
        r += QLatin1Char(' ');
    }
    return TaytaTaiKatkaise(r, L);
}

QStringList TulostaPaivakirjanHeaderRuudulle(const PvkSarakkeet& s, int L, const QString& taulu)
{
    const QString tyhja(qMax(L, 0), QLatin1Char(' '));
    const QString viiva(qMax(L, 0), QLatin1Char('-'));
    return {Tayta(KielellePap(QStringLiteral("Päiväkirja")), L), tyhja, Tayta(Yritysrivi(taulu), L), tyhja,
            Tayta(Tietokantarivi(), L), viiva, PvkTasaOtsikkorivi(s, L), viiva, tyhja};
}

QStringList PaivakirjanHeaderLeikeTasa(const PvkSarakkeet& s, int L, const QString& taulu)
{
    const QString viiva(qMax(L, 0), QLatin1Char('-'));
    return {KielellePap(QStringLiteral("Päiväkirja")), QString(), Yritysrivi(taulu), Tietokantarivi(),
            viiva, PvkTasaOtsikkorivi(s, L), viiva, QString()};
}

QStringList PaivakirjanHeaderLeikeTab(const PvkSarakkeet& s, const QString& taulu)
{
    QString otsikot;
    for (int i = 0; i < 10; ++i)
        if (s[i].nakyvissa)
            otsikot += PvkTekstiOtsikko(i) + QLatin1Char('\t');
    return {KielellePap(QStringLiteral("Päiväkirja")), QString(), Yritysrivi(taulu), Tietokantarivi(), QString(),
            otsikot, QString()};
}

QStringList TulostaPaivakirjanHeaderErottimella(const PvkSarakkeet& s, const QString& erotin, const QString& taulu)
{
    // Texts stand in single quotes unless the separator is a TAB; then q is empty and they go out
    // bare.
    const QString q = erotin == QStringLiteral("\t") ? QString() : QStringLiteral("'");
    QString otsikot;
    for (int i = 0; i < 10; ++i) {
        if (!s[i].nakyvissa)
            continue;
        otsikot += q + PvkTekstiOtsikko(i) + q;
        // The separator is left out only after column 9. With columns 0, 1 and 9 visible the line
        // has two separators; with column 9 hidden it ends in one.
        if (i != 9)
            otsikot += erotin;
    }
    return {q + KielellePap(QStringLiteral("Päiväkirja")) + q,
            QString(),
            q + Yritysrivi(taulu) + q,
            q + Tietokantarivi() + q,
            QString(),
            QString(),
            otsikot,
            QString()};
}

// The blank line is looked up first, so it wins if both buttons are set; with neither set nothing
// goes between vouchers.
Tositevali LueTositevali()
{
    const QString polku = YrityksenTiedosto(QStringLiteral("tosvali.oma"));
    if (ValintanappiTiedostossa(polku, QStringLiteral("optTyhjarivi")))
        return Tositevali::Tyhjarivi;
    if (ValintanappiTiedostossa(polku, QStringLiteral("optViiva")))
        return Tositevali::Viiva;
    return Tositevali::EiMitaan;
}

// The comparison is exact and nothing is trimmed here, so a cell of blanks counts as an account
// unless the caller trims it first.
bool PvkTiliSolu(const QVariant& arvo)
{
    if (arvo.isNull())
        return false;
    const QString t = arvo.toString();
    return !t.isEmpty() && t != QLatin1String("****");
}

bool PvkLukuSolu(const QVariant& arvo)
{
    switch (arvo.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

QString PvkLeikeSumma(double summa, QChar desimaalimerkki)
{
    QString t = RahaTeksti(summa);
    if (desimaalimerkki != QLatin1Char(','))
        t.replace(QLatin1Char(','), desimaalimerkki);
    return t;
}

QString PvkSummaTeksti(qint64 sentit)
{
    // The limit itself already takes the rounding way: 99999999999999 cents are written from their
    // own digits, 100000000000000 go through a double.
    if (sentit <= -kPvkSummaSenttiraja || sentit >= kPvkSummaSenttiraja)
        return RahaTekstiRyhmiteltyna(double(sentit) / 100.0);
    return SenttiTeksti(sentit);
}

QString TyhjanRivinViesti(const QString& tosno, const QString& laji)
{
    if (laji.isEmpty())
        return QStringLiteral("Tyhjä tositerivi tositteen ") + tosno +
               QStringLiteral(" jälkeen. Poista se ja yritä tulostusta uudelleen.");
    return QStringLiteral("Tyhjä tositerivi tositteen Tosno = ") + tosno + QStringLiteral(" Laji = ") + laji +
           QStringLiteral(" jälkeen. Poista se ja yritä tulostusta uudelleen.");
}

void TrimmattuUtf8(std::string_view t, std::string& kohde)
{
    const auto ascii = std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        kohde = QString::fromUtf8(t.data(), qsizetype(t.size())).trimmed().toStdString();
        return;
    }
    // The ASCII blanks that QString::trimmed removes: the space and codes 9 to 13. Other text
    // needs QString, since a blank such as the no-break space takes several bytes in UTF-8.
    const auto tyhja = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t a = 0, b = t.size();
    while (a < b && tyhja(t[a]))
        ++a;
    while (b > a && tyhja(t[b - 1]))
        --b;
    // Blanks alone leave a == b and so an empty result; "  12 " has a = 2 and b = 4 and gives
    // "12".
    kohde.assign(t.data() + a, b - a);
}

bool KayPaivakirjaLapi(Kirjanpitoistunto& istunto, const std::function<bool(const PvkTulosteRivi&)>& rivi,
                       PvkLuenta luenta)
{
    // Checked first, because the table name below comes from the open journal.
    if (!istunto.PvkAuki())
        throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Päiväkirjaa ei ole avattu."));
    return KayPvkRivitLapi(istunto.db(), istunto.PvkTaulu(), QStringLiteral("Rivijarjestys"), false, rivi, luenta);
}

bool KayPvkRivitLapi(Tietokanta& db, const QString& taulu, const QString& jarjestys, bool tyhjaNollana,
                     const std::function<bool(const PvkTulosteRivi&)>& rivi, PvkLuenta luenta)
{
    return KayPvkTaulutLapi(db, {taulu}, jarjestys, tyhjaNollana, rivi, luenta);
}

bool KayPvkTaulutLapi(Tietokanta& db, const QStringList& taulut, const QString& jarjestys, bool tyhjaNollana,
                      const std::function<bool(const PvkTulosteRivi&)>& rivi, PvkLuenta luenta)
{
    bool eka = true;
    // The previous voucher's number and type, trimmed, as UTF-8; a voucher
    // goes on from one table into the next.
    std::string edNro, edLaji, nro, laji;
    PvkTulosteRivi r;
    // The order is fixed: the walk reads columns 0 and 2 for the voucher boundary, and callers
    // pick fields by the same indexes.
    const QString sarakkeet = QStringLiteral("Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                                             "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa");
    // One table's rows; false ends the whole walk with that answer.
    const auto kay = [&](Lukija& l, bool& tulos) {
        while (l.Seuraava()) {
            TrimmattuUtf8(l.Utf8(0), nro);
            if (nro.empty()) {
                if (!tyhjaNollana) {
                    MsgBox(TyhjanRivinViesti(QString::fromStdString(edNro), QString::fromStdString(edLaji)));
                    tulos = false;
                    return false;
                }
                nro = "0";
            }
            TrimmattuUtf8(l.Utf8(2), laji);
            // A voucher changes when number or type differs from the row just before: 5/M, 5/M,
            // 5/O, 6/O gives false, false, true, true. The first row has nothing to compare with,
            // so a caller counting vouchers must add that one itself.
            r.uusiTosite = !eka && (nro != edNro || laji != edLaji);
            eka = false;
            std::swap(edNro, nro);
            std::swap(edLaji, laji);
            // The same row object and reader serve the next row too, so both are for use during
            // the call of `rivi` only.
            r.lukija = &l;
            if (luenta == PvkLuenta::Arvoina)
                for (int i = 0; i < 10; ++i)
                    r.kentat[i] = l.Arvo(i);
            if (!rivi(r)) {
                tulos = true;
                return false;
            }
        }
        return true;
    };
    bool tulos = true;
    if (luenta == PvkLuenta::Viipaleina) {
        // Every table's bound is taken now: the rows shown are those present
        // when the walk began, also in the months read last.
        QStringList avain;
        for (const QString& a : jarjestys.split(QLatin1Char(',')))
            avain << a.trimmed();
        std::vector<std::unique_ptr<Viipalelukija>> lukijat;
        for (const QString& taulu : taulut)
            lukijat.push_back(std::make_unique<Viipalelukija>(
                db, Viipalelukija::Kysely{sarakkeet, Lainaa(taulu), avain, Lainaa(kRivijarjestys)}, true));
        for (auto& l : lukijat) {
            if (!kay(*l, tulos))
                return tulos;
            l.reset();
        }
        return true;
    }
    for (const QString& taulu : taulut) {
        // All three marks are filled in one call, so a "%3" inside a table name is not taken for a
        // mark. `jarjestys` goes in unquoted, which lets it name several columns.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(sarakkeet, Lainaa(taulu), jarjestys);
        std::optional<Lukija> lukija;
        if (luenta == PvkLuenta::Edelle)
            lukija.emplace(db, sql, Lukija::LueEdelle{});
        else
            lukija.emplace(db, sql);
        if (!kay(*lukija, tulos))
            return tulos;
    }
    return true;
}
