/*
 * Turns pasted statement text into numbered journal rows, with one reader for each bank layout. A
 * reader cuts the text into trimmed lines that remember their place in the paste, picks out the
 * transaction lines by fixed columns or a date field, and hands the parts to a collector that
 * numbers the row and chooses the debit and credit sides. The texts, the contra account and the
 * invoice number come from the rules in Asetukset. A reader runs inside Lue and must keep its line
 * counter current, because a thrown number error is reported with the counter's last value.
 */
#include "imports/csv/verkkotiliote.h"

#include "common/luvut.h"
#include "common/tekstit.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/virhe.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace verkkotiliote {

namespace {

// The number is counted before empty lines are dropped, so an error points to the line as the user
// pasted it.
struct Rivi {
    qint64 nro;  // line of the pasted text, 1 = first
    QString teksti;
};

// The pasted text as right-trimmed, non-empty lines. Any line end is taken
// (CR LF, LF or CR), as text copied on this system may carry any of them.
std::vector<Rivi> Rivit(QString teksti, bool sarkainPilkuksi)
{
    if (sarkainPilkuksi) teksti.replace(QLatin1Char('\t'), QLatin1Char(','));
    // CR LF has to come first in the pattern; with a lone CR first, each such line end would count
    // as two and the line numbers would run ahead.
    static const QRegularExpression loppu(QStringLiteral("\r\n|\n|\r"));
    std::vector<Rivi> rivit;
    const QStringList l = teksti.split(loppu);
    for (qsizetype i = 0; i < l.size(); ++i) {
        QString r = l[i];
        qsizetype n = r.size();
        while (n > 0 && r[n - 1].isSpace()) --n;
        // Only the right end is trimmed. Leading blanks must stay, as the detectors and the field
        // cuts go by fixed columns.
        r.truncate(n);
        if (!r.isEmpty()) rivit.push_back({i + 1, r});
    }
    return rivit;
}

// Only the digits 0 to 9 pass, and an empty text is refused.
bool Numeroita(const QString& t)
{
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The last character "+" or "-", blanks at `a` and `b` (0-based) and digits between.
bool Tapahtumarivi(const QString& rivi, int a, int b)
{
    // The length is checked before rivi[a] and rivi[b] are read; the callers pass a smaller than
    // b.
    if (rivi.size() <= b) return false;
    const QChar viim = rivi.back();
    return rivi[a] == QLatin1Char(' ') && rivi[b] == QLatin1Char(' ') && Numeroita(rivi.mid(a + 1, b - a - 1)) &&
           (viim == QLatin1Char('+') || viim == QLatin1Char('-'));
}

// The rows of one reading and the bank account they are posted to.
class Kokoaja {
public:
    Kokoaja(const Asetukset& a, long eka, const QString& lahde) : a_(a), nro_(eka)
    {
        era_.lahde = lahde;
        era_.syy = QStringLiteral("tito");
    }
    // An empty account also counts as set once AsetaTili has been called, so the search for the
    // account line ends there too.
    bool TiliAsetettu() const { return pankki_.has_value(); }
    bool Riveja() const { return !era_.rivit.empty(); }
    void AsetaTili(const QString& tili) { pankki_ = tili; }

    // `summa` is expected without a sign, since the direction comes from `pano`. A deposit debits
    // the bank and credits the contra account; a withdrawal does the reverse.
    void Lisaa(qint64 lahdeRivi, const QString& pvm, const QString& selite1, const QString& selite2, double summa,
               bool pano, const QString& vastatili, const QString& laskunro)
    {
        TuontiRivi t;
        t.lahdeRivi = lahdeRivi;
        PvkRivi& r = t.rivi;
        // The number grows only when a row is added, so skipped lines leave no gap in the
        // numbering.
        r[kTositenumero] = qlonglong(nro_++);
        r[kPaivamaara] = pvm;
        r[kTositelaji] = a_.tositelaji;
        r[kKustannuspaikka] = a_.kustannuspaikka;
        // The last eight characters are taken before the zeros are handled: "1234567890" goes on
        // as "34567890".
        r[kLaskunnumero] = fe_etunollatpois(laskunro.right(8)).trimmed();
        r[kSelite1] = selite1.left(30).trimmed();
        r[kSelite2] = selite2.left(30).trimmed();
        // When no bank account was recognised, that side of the row stays empty and the row is
        // still collected.
        const QString pankki = pankki_.value_or(QString());
        r[kDebet] = pano ? pankki : vastatili;
        r[kKredit] = pano ? vastatili : pankki;
        r[kSumma] = summa;
        era_.rivit.push_back(std::move(t));
    }
    Tuontiera& Era() { return era_; }

private:
    // Held by reference, so the settings must outlive the collector.
    const Asetukset& a_;
    long nro_;
    std::optional<QString> pankki_;
    Tuontiera era_;
};

// Returns "" when the text is not an account number, which callers take as "keep looking". A valid
// number without a lookup function gives "?pt?".
QString Tunnista(const Asetukset& a, QString printattava)
{
    if (!printattava.contains(QLatin1Char('-')) || !fe_TarkistaTili(printattava)) return QString();
    const QString kone = fe_konetili(printattava);
    return a.etsiPankkiTili ? a.etsiPankkiTili(kone) : QStringLiteral("?pt?");
}

// Runs `lue` and turns a number that cannot be read into an error naming the line.
template <class F>
Lukutulos Lue(const QString& lahde, F lue)
{
    // Shared with `lue` by reference. The reader stores the line here before parsing it, so the
    // value is right when the exception arrives; 0 means no line had been reached.
    qint64 rivi = 0;
    try {
        return lue(rivi);
    } catch (const Virhe& v) {
        return TuontiVirhe{lahde, rivi, v.viesti};
    }
}

}  // namespace

Asetukset::Asetukset()
{
    // The order matters. "TY?ST?" must precede "TY?", which would turn it into "TYÖST?" and leave
    // the last "?" to become "Ä". The bare "?" comes last because it takes whatever the longer
    // patterns left.
    static const char* pari[14][2] = {{"S?HK?", "SÄHKÖ"},         {"YHTI?", "YHTIÖ"},     {"TY?ST?", "TYÖSTÖ"},
                                      {"IS?NN?", "ISÄNNÖ"},       {"TY?", "TYÖ"},         {"KIINTEIST?", "KIINTEISTÖ"},
                                      {"?LJY", "ÖLJY"},           {"HENKIL?ST?", "HENKILÖSTÖ"}, {"?BO", "ÅBO"},
                                      {"?KER", "ÅKER"},           {"S??TI?", "SÄÄTIÖ"},   {"S??T?", "SÄÄTÖ"},
                                      {"N??RI", "NÖÖRI"},         {"?", "Ä"}};
    for (int i = 0; i < 14; ++i) {
        korvattavat[i] = QString::fromUtf8(pari[i][0]);
        korvaavat[i] = QString::fromUtf8(pari[i][1]);
    }
}

// The first eight columns must hold only digits and exactly two dots, with blanks allowed at the
// end, and the ninth must be blank. "1.2.24" padded to eight passes; a date with a blank before it
// fails, because the characters are checked from the first column.
bool fe_tapriviOp(const QString& rivi)
{
    if (rivi.size() < 9 || rivi[8] != QLatin1Char(' ')) return false;
    const qsizetype n = rivi.left(8).trimmed().size();
    if (n == 0) return false;
    int pisteita = 0;
    for (const QChar c : rivi.left(n)) {
        if (c == QLatin1Char('.')) ++pisteita;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return pisteita == 2;
}

// The four digits checked lie at 23 to 26 here and at 21 to 24 for Handelsbanken, counted from 0.
// LueAktiaHandels cuts day and month from the same places, so the numbers must change together.
bool fe_tapriviAktia(const QString& rivi) { return Tapahtumarivi(rivi, 22, 27); }
bool fe_tapriviHandels(const QString& rivi) { return Tapahtumarivi(rivi, 20, 25); }
bool fe_taprivi(const QString& rivi)
{
    if (rivi.size() < 6) return false;
    const QChar viim = rivi.back();
    return Numeroita(rivi.left(4)) && rivi[4] == QLatin1Char(' ') &&
           (viim == QLatin1Char('+') || viim == QLatin1Char('-'));
}

// Each replacement works on the result of the one before, and blank patterns are skipped. The
// letter case comes last, so the replacement texts get it too.
QString KasitteleTeksti(const QString& teksti, const Asetukset& a)
{
    QString t = teksti;
    for (size_t i = 0; i < a.korvattavat.size(); ++i)
        if (!a.korvattavat[i].trimmed().isEmpty()) t = fe_KorvaaKaikki(t, a.korvattavat[i], a.korvaavat[i]);
    switch (a.kirjaimet) {
    case Kirjaimet::Isoiksi: return t.toUpper();
    case Kirjaimet::Pieniksi: return t.toLower();
    case Kirjaimet::Erisnimi: return fe_IsotAlkukirjaimet(t);
    case Kirjaimet::EiMuunneta: return t;
    }
    return t;
}

// Rules are tried by index and the first match wins, so a narrow rule belongs before a broad one.
// Empty rules are skipped because an empty text is contained in every string.
QString Vastatili(const QString& aihe, const Asetukset& a)
{
    const QString pieni = aihe.toLower();
    for (size_t i = 0; i < a.selitteet.size(); ++i) {
        const QString s = a.selitteet[i].trimmed().toLower();
        if (!s.isEmpty() && pieni.contains(s)) return a.tilit[i];
    }
    return QStringLiteral("????");
}

QString LaskunumeroViitteesta(const QString& r, const Asetukset& a)
{
    switch (a.laskunumero) {
    case Laskunumero::EiMitaan: return QString();
    case Laskunumero::KokoViite: return r;
    // Drops the last character, the check digit: "12344" gives "1234".
    case Laskunumero::IlmanTarkistetta: return r.left(r.size() - 1);
    case Laskunumero::ViitteenLopusta: {
        const int n = std::max(0, a.viitteenLopustaMerkkia);
        // The n characters before the check digit: "1234567" with n = 4 starts at 7 - 1 - 4 = 2
        // and gives "3456". A reference no longer than n is returned whole, which also keeps the
        // start from going negative.
        return r.size() > n ? r.mid(r.size() - 1 - n, n) : r;
    }
    case Laskunumero::ViitteenMerkista:
        // The start is counted from 1: start 3 and length 4 give "3456" from "1234567". A negative
        // length is raised to 0, since mid would otherwise take the whole rest.
        return r.mid(std::max(0, a.viitteenAlusta - 1), std::max(0, a.viitteenAlustaMerkkia));
    }
    return QString();
}

Lukutulos LueOp(const QString& teksti, const Asetukset& a, long ekaNumero)
{
    return Lue(QStringLiteral("verkkotiliote (OP)"), [&](qint64& kohta) -> Lukutulos {
        Kokoaja k(a, ekaNumero, QStringLiteral("verkkotiliote (OP)"));
        if (!a.tunnistaen) k.AsetaTili(a.kiinteaTili);
        const std::vector<Rivi> rivit = Rivit(teksti, false);
        for (size_t i = 0; i < rivit.size(); ++i) {
            const QString& r1 = rivit[i].teksti;
            kohta = rivit[i].nro;
            const QString trimmattu = r1.trimmed();
            // The account line is looked for only until an account is set or a row exists, so one
            // batch never mixes bank accounts.
            if (!k.TiliAsetettu() && !k.Riveja() && trimmattu.startsWith(QLatin1String("Tilinumero"))) {
                // Skips the ten letters of "Tilinumero", removes the blanks and drops four more
                // characters, which in an IBAN are the country code and check digits.
                QString loput = fe_PoistaValilyonnit(trimmattu.mid(10)).mid(4);
                const QString tili = Tunnista(a, fe_selvatili(loput));
                if (!tili.isEmpty()) k.AsetaTili(tili);
                continue;
            }
            if (!fe_tapriviOp(r1)) continue;
            // A transaction takes two lines. Moving `i` on keeps the second from being tested as a
            // transaction of its own; when the text ends early it is empty.
            const QString r2 = i + 1 < rivit.size() ? rivit[++i].teksti : QString();
            QString pvm = (a.arvopaiva ? r2 : r1).left(8).trimmed();
            // A two-digit year becomes 20yy; a four-digit one stays.
            const qsizetype piste = pvm.lastIndexOf(QLatin1Char('.'));
            if (piste >= 0 && pvm.size() - piste - 1 == 2) pvm = pvm.left(piste + 1) + QStringLiteral("20") + pvm.mid(piste + 1);
            QString selite = r2.mid(8).trimmed();
            // A piece count or a bare message heading says nothing of the payee, so it is cleared
            // and the first line is used instead.
            if (selite.startsWith(QLatin1String("KPL "), Qt::CaseInsensitive) || selite == QLatin1String("Viesti:"))
                selite.clear();
            if (selite.isEmpty()) {
                const QString t1 = r1.mid(8).trimmed();
                if (!t1.isEmpty()) {
                    // Skips the comma, two decimals and one more character, then reads up to a
                    // double blank: "12,50 KAUPPA OY  123" starts at 2 + 4 = 6 and gives "KAUPPA
                    // OY". Without a double blank the text stays empty.
                    const QString osa = t1.mid(t1.indexOf(QLatin1Char(',')) + 4).trimmed();
                    const qsizetype d = osa.indexOf(QLatin1String("  "));
                    selite = d < 0 ? QString() : osa.left(d + 1).trimmed();
                }
            }
            selite = KasitteleTeksti(selite, a);
            const double summa = YleisvalTaiVirhe(r1.mid(8, 12));
            // A zero amount goes in as a withdrawal. The rules are matched against the processed
            // text here, whereas the other two readers match the whole line.
            k.Lisaa(kohta, pvm, selite, QString(), summa > 0 ? summa : -summa, summa > 0,
                    Vastatili(selite, a), QString());
        }
        return std::move(k.Era());
    });
}

Lukutulos LueOpCsv(const QString& teksti, const Asetukset& a, long ekaNumero)
{
    return Lue(QStringLiteral("verkkotiliote (OP CSV)"), [&](qint64& kohta) -> Lukutulos {
        Kokoaja k(a, ekaNumero, QStringLiteral("verkkotiliote (OP CSV)"));
        k.AsetaTili(a.tunnistaen ? a.opCsvTili : a.kiinteaTili);
        const QString puolipiste = QStringLiteral(";");
        for (const Rivi& rivi : Rivit(teksti, true)) {
            kohta = rivi.nro;
            const QString& r = rivi.teksti;
            const QString pvm = fe_Kentta(r, 1, puolipiste);
            // Headings and other lines without a date in the first field are passed over before
            // their amount is parsed, so they cannot cause an error.
            if (!PaivanNumero(pvm.trimmed())) continue;
            const QString selite = KasitteleTeksti(fe_Kentta(r, a.opCsvSarake6 ? 6 : 5, puolipiste).trimmed(), a);
            const double summa = YleisvalTaiVirhe(fe_Kentta(r, 3, puolipiste));
            const bool pano = summa > 0;
            const QString viite = fe_etunollatpois(fe_PoistaValilyonnit(fe_Kentta(r, 8, puolipiste).trimmed()));
            const QString m = fe_Kentta(r, 9, puolipiste);
            QString selite2;
            // The order of the branches counts: the two payer forms start with "SEPA-" as well and
            // must be caught before the general case. They leave the text empty, so the reference
            // is used.
            if (m.startsWith(QLatin1String("Viesti:"))) {
                // "Viesti:" has seven characters; the eighth skipped is the separator after it.
                selite2 = m.mid(8).trimmed();
                if (selite2.startsWith(QLatin1String("SAAJA/MOTTAG./BEN:"))) selite2.clear();
            } else if (m.startsWith(QLatin1String("SEPA-MAKSU Maksajan viite:")) ||
                       m.startsWith(QLatin1String("SEPA-MAKSU Maksajan osoite:"))) {
            } else if (m.startsWith(QLatin1String("SEPA-"))) {
                const qsizetype v = m.indexOf(QLatin1String("Viesti:"));
                if (v >= 0) selite2 = m.mid(v + 8).trimmed();
            }
            if (selite2.isEmpty()) selite2 = viite;
            selite2.remove(QLatin1Char('"'));
            // Only a deposit with a reference gets an invoice number.
            k.Lisaa(rivi.nro, pvm, selite, selite2, pano ? summa : -summa, pano, Vastatili(r, a),
                    pano && !viite.isEmpty() ? LaskunumeroViitteesta(viite, a) : QString());
        }
        return std::move(k.Era());
    });
}

Lukutulos LueAktiaHandels(const QString& teksti, const Asetukset& a, long ekaNumero)
{
    return Lue(QStringLiteral("verkkotiliote"), [&](qint64& kohta) -> Lukutulos {
        Kokoaja k(a, ekaNumero, QStringLiteral("verkkotiliote"));
        const std::vector<Rivi> rivit = Rivit(teksti, false);
        for (size_t i = 0; i < rivit.size(); ++i) {
            const QString& r = rivit[i].teksti;
            kohta = rivit[i].nro;
            // With a fixed account the same line is still tested as a transaction; a recognised
            // account line is consumed.
            if (!k.TiliAsetettu() && !k.Riveja()) {
                if (!a.tunnistaen) {
                    k.AsetaTili(a.kiinteaTili);
                } else {
                    const QString tili = Tunnista(a, r.trimmed());
                    if (!tili.isEmpty()) {
                        k.AsetaTili(tili);
                        continue;
                    }
                }
            }
            int o;
            if (fe_tapriviHandels(r)) o = 21;
            else if (fe_tapriviAktia(r)) o = 23;
            else continue;
            // toInt drops the leading zeros: "0503" with the year 2024 becomes "5.3.2024".
            const QString pvm = QStringLiteral("%1.%2.%3")
                                    .arg(r.mid(o, 2).toInt())
                                    .arg(r.mid(o + 2, 2).toInt())
                                    .arg(a.vuosi);
            const QString selite = KasitteleTeksti(r.mid(o + 4, 40).trimmed(), a);
            const bool pano = r.back() == QLatin1Char('+');
            // Takes 11 characters and leaves the last two out: a line of 60 gives positions 47 to
            // 57. The sign is read separately from the last character.
            const double summa = YleisvalTaiVirhe(r.mid(std::max<qsizetype>(0, r.size() - 13), 11));
            // `kohta` moves on with the continuation lines, so the row's own line is saved first.
            const qint64 tapahtuma = kohta;
            QString viite, m;
            while (i + 1 < rivit.size() && rivit[i + 1].teksti.startsWith(QLatin1String("      "))) {
                const QString& jatko = rivit[++i].teksti;
                kohta = rivit[i].nro;
                const QString t = jatko.trimmed();
                if (t.startsWith(QLatin1String("VIITE   = "))) {
                    viite = t.mid(9).trimmed();
                    // The reference ends the search; indented lines after it go back to the outer
                    // loop.
                    break;
                }
                // A line counts as a message unless its 13th and 14th characters are both blank. A
                // later message replaces an earlier one.
                if (jatko.size() > 12 && !(jatko[12] == QLatin1Char(' ') && (jatko.size() <= 13 || jatko[13] == QLatin1Char(' '))))
                    m = t;
            }
            const QString selite2 = !viite.isEmpty() ? viite : (m.startsWith(QLatin1String("ARK.TUNN=")) ? QString() : m);
            k.Lisaa(tapahtuma, pvm, selite, selite2, summa, pano, Vastatili(r, a),
                    pano && !viite.isEmpty() ? LaskunumeroViitteesta(viite, a) : QString());
        }
        return std::move(k.Era());
    });
}

}  // namespace verkkotiliote
