/*
 * Gathers account balances from a bookkeeping database or a plain text balance file and turns them
 * into opening balances in Tilikartta. The readers give Tilisaldo lists holding one net per entry,
 * debit positive, and KirjaaTilinavaus maps such a list through the chosen way and its rules and
 * writes the openings in one transaction. Sums are kept in whole cents and divided by 100 only
 * when handed out or stored, so they do not drift. A malformed balance file throws Virhe, while
 * accounts missing from the chart come back as warnings.
 */
#include "journal/tilinavaus.h"

#include "common/sentit.h"
#include "common/tilivalit.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "journal/istunto.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace {

double Arvo(const QVariant& v) { return v.isNull() ? 0.0 : fe_yleisvalVariant(v); }

// The numeric value of a ".sld" line, blanks ignored, up to the first other
// character; a line that does not start with a number throws.
double SldArvo(const QString& rivi, const QString& polku, int riviNro)
{
    QString s = rivi;
    s.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    // A bare decimal point counts as a start when a digit follows, because SaldotiedostonLuku can
    // write "-.50" without the leading zero.
    static const QRegularExpression luku(QStringLiteral("^[-+]?(\\d|\\.\\d)"));
    if (!luku.match(s).hasMatch())
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Saldotiedoston %1 rivillä %2 ei ole lukua: \"%3\"")
                        .arg(QFileInfo(polku).fileName())
                        .arg(riviNro)
                        .arg(rivi));
    return Val(s);
}

QString IlmanValeja(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

}  // namespace

// Nets each account over the column pairs from position 6 on, debit minus credit. Accounts whose
// net is 0 stay in the list; rows without an account number are left out.
std::vector<Tilisaldo> KaudenLoppusaldot(Tietokanta& db)
{
    std::vector<Tilisaldo> tulos;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"))) {
        if (r.isEmpty() || r[0].isNull() || r[0].toString().isEmpty()) continue;
        qint64 sentit = 0;
        // Each cell is brought to cents before adding: 100.10 debit and 30.05 credit give 10010 -
        // 3005 = 7005, that is 70.05. The bound i + 1 leaves out a last column that has no pair.
        for (int i = 6; i + 1 < r.size(); i += 2) sentit += Sentit_fe_KaksDes(Arvo(r[i])) - Sentit_fe_KaksDes(Arvo(r[i + 1]));
        tulos.push_back({r[0].toString(), sentit / 100.0});
    }
    return tulos;
}

std::vector<Tilisaldo> KaudenLoppusaldot(const QString& polku)
{
    TarkistaYrityksenTiedosto(polku);
    Yhteys yhteys(polku);
    return KaudenLoppusaldot(yhteys.db());
}

std::vector<Tilisaldo> LueSaldotiedosto(const QString& polku)
{
    TarkistaYrityksenTiedosto(polku);
    const QStringList rivit = LueRivit(polku);
    const QString nimi = QFileInfo(polku).fileName();
    if (rivit.isEmpty())
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Saldotiedosto %1 on tyhjä.").arg(nimi));
    const double n = SldArvo(rivit[0], polku, 1);
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined, and it also bounds the reserve below.
    if (n < 0 || n > 1e7)
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Saldotiedoston %1 rivillä 1 on virheellinen määrä: \"%2\"").arg(nimi, rivit[0]));
    const int kpl = static_cast<int>(n);
    std::vector<Tilisaldo> tulos;
    tulos.reserve(kpl);
    for (int i = 0; i < kpl; ++i) {
        const int tiliRivi = 1 + 2 * i, summaRivi = tiliRivi + 1;
        if (summaRivi >= rivit.size())
            throw Virhe(virhe::VirheellinenProseduurinKutsu,
                        QStringLiteral("Saldotiedosto %1 päättyy rivillä %2, vaikka rivin 1 mukaan siinä on %3 saldoa.")
                            .arg(nimi)
                            .arg(rivit.size())
                            .arg(kpl));
        tulos.push_back({rivit[tiliRivi], SldArvo(rivit[summaRivi], polku, summaRivi + 1)});
    }
    return tulos;
}

QString SaldotiedostonLuku(double netto, bool etunolla)
{
    const qint64 s = Sentit_fe_KaksDes(netto);
    const qint64 a = s < 0 ? -s : s;
    QString kokonaiset = QString::number(a / 100);
    if (!etunolla && a / 100 == 0) kokonaiset.clear();
    return QStringLiteral("%1%2.%3").arg(s < 0 ? QStringLiteral("-") : QString(), kokonaiset)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Writes the layout LueSaldotiedosto reads; the blank before the count does no harm there, as
// SldArvo drops blanks.
void KirjoitaSaldotiedosto(const QString& polku, const std::vector<Tilisaldo>& saldot, bool etunolla)
{
    Tekstikirjoittaja k(polku);
    k.Rivi(QStringLiteral(" %1").arg(saldot.size()));
    for (const Tilisaldo& s : saldot) {
        k.Rivi(s.tili);
        k.Rivi(SaldotiedostonLuku(s.netto, etunolla));
    }
    k.Valmis();
}

std::vector<Tilisaldo> TilinavausSaldot(Tietokanta& db)
{
    std::vector<Tilisaldo> tulos;
    for (const QVariantList& r : db.Rivit(QStringLiteral(
             "SELECT Tilinumero, Tilinavausdebet, Tilinavauskredit FROM Tilikartta ORDER BY Tilinumero"))) {
        const double d = Arvo(r[1]), k = Arvo(r[2]);
        // An account with equal debit and credit openings is kept with net 0; only one with both
        // sides 0 is dropped.
        if (d != 0 || k != 0) tulos.push_back({r[0].toString(), (Sentit_fe_KaksDes(d) - Sentit_fe_KaksDes(k)) / 100.0});
    }
    return tulos;
}

// Sums the month pairs from position 6 up to and including the one whose debit column is
// debetKentta. An account whose sides cancel, say 50.00 against 50.00, is still listed with net 0,
// unlike one with no balance on either side.
std::vector<Tilisaldo> LoppusaldotKuuhun(Tietokanta& db, const QString& debetKentta)
{
    const auto kentat = db.Kentat(QStringLiteral("Tilikartta"));
    int viimeinen = -1;
    // Steps by two so that only debit positions are compared; the credit column is taken to be the
    // next one.
    for (int i = 6; i < static_cast<int>(kentat.size()); i += 2)
        if (kentat[i].nimi.compare(debetKentta, Qt::CaseInsensitive) == 0) viimeinen = i;
    if (viimeinen < 0 || viimeinen + 1 >= static_cast<int>(kentat.size()))
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Tilikartassa ei ole avoimen kuukauden saldosaraketta %1.").arg(debetKentta));
    std::vector<Tilisaldo> tulos;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"))) {
        qint64 d = 0, k = 0;
        for (int i = 6; i <= viimeinen; i += 2) {
            d += Sentit_fe_KaksDes(Arvo(r[i]));
            k += Sentit_fe_KaksDes(Arvo(r[i + 1]));
        }
        if (std::llabs(d) > 0 || std::llabs(k) > 0) tulos.push_back({r[0].toString(), (d - k) / 100.0});
    }
    return tulos;
}

// Parses account ranges: "1000-1999, 2500" gives the pairs 1000..1999 and 2500..2500. Any
// separator other than a hyphen ends an entry, and a hyphen with nothing after it leaves a single
// account.
std::vector<Tilivali> LuoTilivalit(const QString& teksti)
{
    std::vector<Tilivali> valit;
    QString loput = IlmanValeja(teksti);
    // Cuts the leading digits and the one character after them off loput, so each call shortens
    // the text and the loop below ends.
    auto numerot = [&loput](QChar* erotin) {
        int i = 0;
        while (i < loput.size() && loput[i].isDigit()) ++i;
        const QString n = loput.left(i);
        *erotin = i < loput.size() ? loput[i] : QChar();
        loput = loput.mid(i + 1);
        return n;
    };
    while (!loput.isEmpty()) {
        QChar erotin;
        const QString alku = numerot(&erotin);
        if (erotin == QLatin1Char('-') && !loput.isEmpty()) {
            QChar seuraava;
            valit.push_back({alku, numerot(&seuraava)});
        } else {
            valit.push_back({alku, alku});
        }
    }
    return valit;
}

bool tavaKuuluuTilivaleille(const std::vector<Tilivali>& valit, const QString& tili)
{
    for (const Tilivali& v : valit)
        if (OnTilivalillaAlatileineen(tili, v.alku, v.loppu)) return true;
    return false;
}

// The update has no WHERE, so the openings of the whole chart are cleared.
void NollaaTilinavaus(Kirjanpitoistunto& istunto)
{
    IstunnonTapahtuma t(istunto);
    istunto.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0, Tilinavauskredit = 0"));
    t.Ilmoita({Muutos::Saldot, QStringLiteral("Tilikartta"), {}});
    t.Vahvista();
}

// Works out all openings in memory first and writes them at the end, so an exception in the
// mapping leaves the stored openings untouched. Returns the warnings; a warning does not stop the
// posting.
QStringList KirjaaTilinavaus(Kirjanpitoistunto& istunto, const std::vector<Tilisaldo>& lahde, Tilinavaustapa tapa,
                             const Tavasaannot& saannot, const std::function<void(int, int)>& edistys)
{
    Tietokanta& db = istunto.db();
    QSet<QString> kartalla;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinumero FROM Tilikartta")))
        if (!r[0].isNull()) kartalla.insert(r[0].toString());

    const bool kaudesta = tapa == Tilinavaustapa::KaudenKaikki || tapa == Tilinavaustapa::KaudenTase;
    const bool tase = tapa == Tilinavaustapa::KaudenTase || tapa == Tilinavaustapa::DosTase;
    const QString puuttuuAlku = kaudesta ? QStringLiteral("Edellisessä tilikaudessa on tili ")
                                         : QStringLiteral("Saldotiedostossa on tili ");
    const QString taseAlku = saannot.taseTilista.trimmed(), taseLoppu = saannot.taseTiliin.trimmed();
    // Rules past this number are not consulted: DosTase looks only at the first three.
    const int saantoja = tapa == Tilinavaustapa::DosTase ? 3 : 6;
    std::vector<Tilivali> valit[6];
    QString tililta[6], tilille[6];
    for (int i = 0; i < 6; ++i) {
        // All blanks go, inner ones too, because DosTase compares this text whole with the account
        // number, while KaudenTase parses it as ranges.
        tililta[i] = IlmanValeja(saannot.tililta[i]);
        tilille[i] = saannot.tilille[i].trimmed();
        if (tapa == Tilinavaustapa::KaudenTase) valit[i] = LuoTilivalit(tililta[i]);
    }

    QStringList varoitukset;
    QHash<QString, qint64> avaus;  // account -> opening net in cents
    // Keeps the accounts in the order first met, as QHash iteration has no defined order. The
    // contains test in lisaa must come before avaus[tili], which creates the entry.
    QStringList jarjestys;
    auto lisaa = [&](const QString& tili, qint64 sentit) {
        if (!avaus.contains(tili)) jarjestys << tili;
        avaus[tili] += sentit;
    };
    auto puuttuuKohde = [&](const QString& tili) {
        varoitukset << QStringLiteral("Tiliä ") + tili + QStringLiteral(" ei ole olemassa.");
    };

    const int n = static_cast<int>(lahde.size());
    for (int k = 0; k < n; ++k) {
        const Tilisaldo& s = lahde[k];
        const qint64 sentit = Sentit_fe_KaksDes(s.netto);
        // The ways without rules carry each account over to itself. If an account occurs twice in
        // the source, the later amount replaces the earlier one, except that a zero from a balance
        // file is skipped.
        if (!tase) {
            if (kartalla.contains(s.tili)) {
                if (kaudesta) {
                    avaus[s.tili] = sentit;  // stored, not accumulated
                    if (!jarjestys.contains(s.tili)) jarjestys << s.tili;
                } else if (sentit != 0) {
                    avaus[s.tili] = sentit;
                    if (!jarjestys.contains(s.tili)) jarjestys << s.tili;
                }
            } else if (sentit != 0) {
                varoitukset << puuttuuAlku + s.tili + QStringLiteral(", jota ei ole tilikartassa");
            }
        } else if (OnTilivalillaAlatileineen(s.tili, taseAlku, taseLoppu)) {
            int saanto = -1;
            // The first matching rule wins, so the order of the rules matters when their ranges
            // overlap.
            for (int i = 0; i < saantoja && saanto < 0; ++i) {
                if (tililta[i].isEmpty()) continue;
                const bool osuu = tapa == Tilinavaustapa::KaudenTase ? tavaKuuluuTilivaleille(valit[i], s.tili)
                                                                     : tililta[i] == s.tili;
                if (osuu) saanto = i;
            }
            // Several source accounts may share one target, hence the adding. When the target is
            // not in the chart the amount is not posted, nor does it fall back to its own account;
            // an empty target does this without a warning.
            if (saanto >= 0) {
                if (kartalla.contains(tilille[saanto]))
                    lisaa(tilille[saanto], sentit);
                else if (!tilille[saanto].isEmpty())
                    puuttuuKohde(tilille[saanto]);
            } else if (kartalla.contains(s.tili)) {
                lisaa(s.tili, sentit);
            } else if (sentit != 0) {
                varoitukset << puuttuuAlku + s.tili + QStringLiteral(", jota ei ole tilikartassa");
            }
        }
        if (edistys) edistys(k + 1, n);
    }

    // Debit and credit openings must be equal, so the remainder goes to the result account. With
    // 1000.00 of assets and -800.00 of liabilities ero is 20000 cents and the account gets
    // -200.00, added to what it may already have.
    if (tase) {
        qint64 ero = 0;
        for (auto it = avaus.cbegin(); it != avaus.cend(); ++it) ero += it.value();
        if (ero != 0) {
            const QString tulostili = saannot.tulosTili.trimmed();
            if (kartalla.contains(tulostili))
                lisaa(tulostili, -ero);
            else
                puuttuuKohde(tulostili);
        }
    }

    IstunnonTapahtuma t(istunto);
    // Clearing has to come before the loop, or accounts absent from the new openings would keep
    // their old ones.
    db.Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0, Tilinavauskredit = 0"));
    for (const QString& tili : jarjestys) {
        const qint64 s = avaus.value(tili);
        // The net lands on one side only: -12345 cents gives debit 0 and credit 123.45.
        db.Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = ?, Tilinavauskredit = ? WHERE Tilinumero = ?"),
                   {s > 0 ? s / 100.0 : 0.0, s > 0 ? 0.0 : -s / 100.0, tili});
    }
    t.Ilmoita({Muutos::Saldot, QStringLiteral("Tilikartta"), {}});
    t.Vahvista();
    return varoitukset;
}

// The totals are left in whole cents, so the two sides can be compared exactly.
Tilinavaussummat TilinavausYhteensa(Tietokanta& db)
{
    Tilinavaussummat s;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinavausdebet, Tilinavauskredit FROM Tilikartta"))) {
        s.debet += Sentit_fe_KaksDes(Arvo(r[0]));
        s.kredit += Sentit_fe_KaksDes(Arvo(r[1]));
    }
    return s;
}

// Changes one opening cell so that the difference ero, debit minus credit, disappears: a credit
// cell grows by it, a debit cell shrinks. A result below zero moves to the opposite column as a
// positive amount: debit 50.00 with ero 80.00 gives -3000 cents, so toinen is 30.00.
Tasaus TasaaErotus(double vanha, double ero, bool kreditSarake)
{
    const qint64 a = Sentit_fe_KaksDes(vanha) + (kreditSarake ? Sentit_fe_KaksDes(ero) : -Sentit_fe_KaksDes(ero));
    Tasaus t;
    if (a < 0) {
        t.toinenMuuttuu = true;
        t.toinen = -a / 100.0;
    } else {
        t.tama = a / 100.0;
    }
    return t;
}

// Gives an empty path when OmatTiedot has no row, the value is Null, or Suojaa returns false.
QString OletusTilirunkoTava(const QString& kausi)
{
    QString polku;
    if (!Suojaa(105, QStringLiteral("formTilinavaus"), QStringLiteral("OletusTilirunkoTava"), [&] {
            Yhteys yhteys(kausi);
            Lukija l(yhteys.db(), QStringLiteral("SELECT Tilirunko FROM OmatTiedot"));
            if (!l.Seuraava() || l.OnNull(0)) return;
            const QString arvo = l.Teksti(0);
            // A value that fe_PaljasTiedosto leaves unchanged is placed under gTyoKansio; no
            // separator is added between the two.
            polku = fe_PaljasTiedosto(arvo) == arvo ? gTyoKansio + arvo : arvo;
        }))
        polku.clear();
    return polku;
}

QString OletusTilirunkoTava() { return OletusTilirunkoTava(gTilikausiTietokanta); }
