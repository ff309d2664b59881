/*
 * Writes two plain text reports from the journals: a memo voucher for the voucher of one row, and
 * a list of the voucher numbers in use. For the memo, the row's key leads to its number and type,
 * these give both the file name and the rows, and the file is opened once written. For the list,
 * each journal's numbers are grouped by type and joined into ranges, then written to a work file
 * that is left for another program to read.
 */
#include "printouts/muistiotosite.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "output/kohteet.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "printouts/pvkotsikot.h"
#include "platform/system/tyotiedostot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <set>

namespace {
// Numbers 0 to 9999 are written as digits; four letters add 26 to the fourth power, or 456976,
// further codes.
constexpr qint64 kSuurin = 10000 + 26LL * 26 * 26 * 26 - 1; // 466975

QString Teksti(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Characters of a journal column in the memo: 2 × W / 200, halves to even.
int MuistioLeveys(const PvkSarake& s) { return int(std::nearbyint(2.0 * s.leveys / gPvkSaraJakaja)); }

// A voucher type as part of a file name: only letters, digits, "-" and "_".
QString TiedostonimenOsa(const QString& t)
{
    QString r = t;
    // Each unfit character becomes one underscore, so A/B 1 turns into A_B_1. The letter test
    // follows Unicode, so ä stays.
    for (QChar& c : r)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            c = QLatin1Char('_');
    return r;
}

// The number is bound as a value. A Null number finds no rows, since in SQL nothing equals NULL.
std::vector<PvkRivi> TositteenRivit(Tietokanta& db, const QString& taulu, const QVariant& numero)
{
    QStringList kentat;
    // Fields are selected in index order, so r[i] below is the field with that index.
    for (int i = 0; i < 10; ++i) kentat << Lainaa(PvkKenttaNimet().at(i));
    std::vector<PvkRivi> rivit;
    Lukija l(db,
             QStringLiteral("SELECT %1 FROM %2 WHERE Tositenumero = ? ORDER BY %3")
                 .arg(kentat.join(QLatin1Char(',')), Lainaa(taulu), Lainaa(kRivijarjestys)),
             {numero});
    while (l.Seuraava()) {
        PvkRivi r;
        for (int i = 0; i < 10; ++i) r[i] = l.Arvo(i);
        rivit.push_back(r);
    }
    return rivit;
}
} // namespace

// 0 gives a and 25 gives z. The range is not checked, so the caller must keep to 0..25.
QString NumeroKirjaimeksi(long numero) { return QString(QChar(char16_t(97 + numero))); }

// Turns a voucher number into four characters: 42 gives 0042, a negative number 0000, 10000 aaaa
// and 10027 aabb. Above kSuurin four letters no longer suffice and nothing is returned.
std::optional<QString> MuistiotositteenKoodi(qint64 n)
{
    if (n < 10000)
        return QStringLiteral("%1").arg(qMax<qint64>(n, 0), 4, 10, QLatin1Char('0'));
    if (n > kSuurin)
        return std::nullopt;
    qint64 r = n - 10000;
    QString k;
    for (int i = 0; i < 4; ++i) {
        // The remainder yields the last letter first, hence the prepend.
        k.prepend(NumeroKirjaimeksi(long(r % 26)));
        r /= 26;
    }
    return k;
}

std::optional<QString> MuistiotositteenPolku(const QString& kansio, const QString& tilikausiTietokanta,
                                             qint64 tositenumero, const QString& tositelaji)
{
    const std::optional<QString> koodi = MuistiotositteenKoodi(tositenumero);
    if (!koodi)
        return std::nullopt;
    QString tiedosto = QFileInfo(tilikausiTietokanta).fileName();
    // Drops the last four characters, the extension, and keeps at most four of the rest. From
    // abcd2024.mdb, number 42 and type A comes ABCD0042_A.TXT; the folder part keeps its case.
    tiedosto = tiedosto.left(qMax<qsizetype>(tiedosto.size() - 4, 0)).left(4) + *koodi;
    const QString laji = tositelaji.trimmed();
    if (!laji.isEmpty())
        tiedosto += QLatin1Char('_') + TiedostonimenOsa(laji);
    tiedosto = (tiedosto + QStringLiteral(".txt")).toUpper();
    QString k = kansio;
    if (!k.endsWith(QLatin1Char('/')))
        k += QLatin1Char('/');
    return k + tiedosto;
}

QStringList MuistiotositteenRivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, qint64 avain)
{
    const PvkRivi nyt = LueRivi(istunto, avain);
    const QVariant numero = nyt[kTositenumero];
    const QString laji = Teksti(nyt[kTositelaji]).trimmed();
    const std::vector<PvkRivi> kaikki = TositteenRivit(istunto.db(), istunto.PvkTaulu(), numero);

    // Type, cost centre and invoice show only when some row of the number has one.
    std::array<bool, 10> naytetaan{};
    // Starts from the type, because the number and the date already stand in the heading.
    for (int i = kTositelaji; i <= kSumma; ++i) naytetaan[i] = s[i].nakyvissa;
    for (int i : {int(kTositelaji), int(kKustannuspaikka), int(kLaskunnumero)}) {
        bool jokin = false;
        // Looks at all rows of the number, also those of other types that are left out below.
        for (const PvkRivi& r : kaikki) jokin = jokin || !Teksti(r[i]).trimmed().isEmpty();
        naytetaan[i] = naytetaan[i] && jokin;
    }

    QString otsikko = KielellePap(QStringLiteral("MUISTIOTOSITE           Tosite no ")) + Teksti(numero);
    if (!laji.isEmpty())
        otsikko += QStringLiteral(" / Tositelaji ") + Teksti(nyt[kTositelaji]);
    otsikko += QStringLiteral(" / ") + Teksti(nyt[kPaivamaara]);
    QStringList rivit{gYrityksenNimi, QString(), otsikko, QString(), QString(), QString()};

    for (const PvkRivi& r : kaikki) {
        // One number may be used under several types; the memo takes the rows whose trimmed type
        // equals that of the chosen row.
        if (Teksti(r[kTositelaji]).trimmed() != laji)
            continue;
        QString rivi;
        for (int i = kTositelaji; i <= kSumma; ++i) {
            if (!naytetaan[i])
                continue;
            const int w = MuistioLeveys(s[i]);
            if (r[i].isNull())
                rivi += QString(qMax(w, 0) + 1, QLatin1Char(' '));
            else if (i == kSumma)
                rivi += TasavaliLuku(PvkSummaTeksti(SentitSuoraan(SoluEuroina(r[i]))), w) + QLatin1Char(' ');
            else
                rivi += TasavaliTeksti(Teksti(r[i]), w) + QLatin1Char(' ');
        }
        rivit << rivi;
    }
    rivit << QString() << QString();
    return rivit;
}

std::optional<QString> TeeMuistiotosite95(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, qint64 avain)
{
    std::optional<QString> kirjoitettu;
    Suojaa(170, QString(), QStringLiteral("TeeMuistiotosite95"), [&] {
        const PvkRivi nyt = LueRivi(istunto, avain);
        // A Null number counts as 0 here, which gives the code 0000 in the file name.
        const qint64 numero = nyt[kTositenumero].isNull() ? 0 : nyt[kTositenumero].toLongLong();
        const std::optional<QString> polku =
            MuistiotositteenPolku(gYritysKansio, gTilikausiTietokanta, numero, Teksti(nyt[kTositelaji]));
        if (!polku) {
            MsgBox(KielelleRuu(QStringLiteral("Tositenumero yli 466975. Muistiotosite ei vielä toimi.")),
                   vbInformation | vbOKCancel);
            return;
        }
        // The file stays in the company folder whatever the type holds.
        const QString kansio = QDir(gYritysKansio).canonicalPath();
        // Resolved paths are compared, so links and dots do not matter. A missing folder resolves
        // to an empty path; without the first test two empty paths would count as equal.
        if (kansio.isEmpty() || QFileInfo(*polku).dir().canonicalPath() != kansio)
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Muistiotositteen polku ei ole yrityskansiossa: ") + *polku);
        KirjoitaRaporttitiedosto(*polku, MuistiotositteenRivit(istunto, s, avain));
        // Set after the write, so a failed or refused memo is not opened below and the caller gets
        // no path.
        kirjoitettu = polku;
    });
    if (kirjoitettu)
        se_AvaaMuistioon(*kirjoitettu);
    return kirjoitettu;
}

void TeeMuistiotosite()
{
    Suojaa(168, QString(), QStringLiteral("TeeMuistiotosite"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        qint64 avain = istunto.NykyinenRivi();
        // Without a current row the key is asked for row 0; if that is negative too, there is
        // nothing to make.
        if (avain < 0)
            avain = RivinAvain(istunto, 0);
        if (avain < 0)
            return;
        TeeMuistiotosite95(istunto, PvkSarakkeetNyt(), avain);
    });
}

// Gives an empty list when there are no journals, which the caller uses to tell that case. A
// journal without rows is left out with its heading.
QStringList VientimuistionRivit(Kirjanpitoistunto& istunto)
{
    Tietokanta& db = istunto.db();
    const QStringList taulut = PaivakirjaTaulut(db);
    if (taulut.isEmpty())
        return {};
    QStringList rivit{QStringLiteral("VIENTIMUISTIO"), QString(), gYrityksenNimi, gTilikaudenNimi, QString()};
    for (const QString& taulu : taulut) {
        const QString t = Lainaa(taulu);
        if (!db.Arvo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(t)).toBool())
            continue;
        rivit << QString() << QString() << PvkNimiOtsikkoon(taulu);
        // The types in order; Null and blank make one group without a heading.
        bool tyhjaKasitelty = false;
        Lukija lajit(db, QStringLiteral("SELECT Tositelaji FROM %1 GROUP BY Tositelaji ORDER BY Tositelaji").arg(t));
        while (lajit.Seuraava()) {
            const QVariant laji = lajit.Arvo(0);
            const bool tyhja = Teksti(laji).trimmed().isEmpty();
            // Null, empty and spaces come as separate groups from the query. The first of them
            // fetches the numbers for all, so the rest are skipped.
            if (tyhja && tyhjaKasitelty)
                continue;
            QString ehto;
            QVariantList arvot;
            if (tyhja) {
                tyhjaKasitelty = true;
                ehto = QStringLiteral("TRIM(IFNULL(Tositelaji, '')) = ''");
            } else {
                ehto = QStringLiteral("Tositelaji = ?");
                arvot << laji;
                rivit << QString() << QStringLiteral("   Tositelaji ") + Teksti(laji);
            }
            rivit << QString();
            // The ascending order is what lets the loop find runs by looking at the previous
            // number alone.
            Lukija numerot(db,
                           QStringLiteral("SELECT DISTINCT Tositenumero FROM %1 WHERE %2 AND Summa IS NOT NULL "
                                          "AND Tositenumero IS NOT NULL ORDER BY Tositenumero")
                               .arg(t, ehto),
                           arvot);
            bool alussa = true;
            qint64 alku = 0, viimeinen = 0;
            // Writes one finished range: the numbers 1, 2, 3 and 7 become 1 - 3 and then 7 by
            // itself.
            const auto kirjoita = [&] {
                rivit << (alku == viimeinen ? QStringLiteral("      %1").arg(alku)
                                            : QStringLiteral("      %1 - %2").arg(alku).arg(viimeinen));
            };
            while (numerot.Seuraava()) {
                const qint64 n = numerot.Kokonaisluku(0);
                if (alussa) {
                    alku = viimeinen = n;
                    alussa = false;
                } else if (n == viimeinen + 1) {
                    viimeinen = n;
                } else if (n != viimeinen) {
                    kirjoita();
                    alku = viimeinen = n;
                }
            }
            // The last range is still open when the numbers end. With no numbers at all, alussa
            // keeps a false 0 from being written.
            if (!alussa)
                kirjoita();
        }
    }
    return rivit;
}

bool Vientimuistio(Kirjanpitoistunto& istunto)
{
    // Declared outside the guard, so that the work file is still held when it is opened below.
    OmaValiaikainen tyo;
    const bool ok = Suojaa(6374, QString(), QStringLiteral("Vientimuistio"), [&] {
        Tiimalasi t;
        const QStringList rivit = VientimuistionRivit(istunto);
        if (rivit.isEmpty()) {
            MsgBox(QStringLiteral("Ei päiväkirjoja"));
            return;
        }
        tyo = UusiTyotiedosto(gYritysKansio, QStringLiteral("~viennit.txt"));
        KirjoitaRaporttitiedosto(tyo.Polku(), rivit);
    });
    // Having no journals is not an error for Suojaa, so the empty path is what reveals it.
    if (!ok || tyo.Polku().isEmpty())
        return false;
    // The desktop's program reads it when it will: kept for the run.
    const QString polku = tyo.Polku();
    PidaTyotiedosto(std::move(tyo));
    fe_AvaaOletusohjelmalla(polku);
    return true;
}

bool Vientimuistio()
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    // With no open session this returns false without a message.
    if (!istunto)
        return false;
    return Vientimuistio(*istunto);
}
