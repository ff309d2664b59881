/*
 * Prepares a keyed journal row, hands it to the journal layer, and works out what the next ready
 * row starts with. On commit the copy marks are filled in before the clean-up, because the
 * clean-up judges the copied accounts and explanation. The ready row is derived from the last
 * numbered row and the balance of its voucher, and its number is recorded before it is returned.
 */
#include "entry/rivikirjaus.h"

#include "common/yleisval.h"
#include "company/omattiedot.h"
#include "entry/solusaannot.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "entry/kirjausglobaalit.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"
#include "platform/db/tietokanta.h"

#include <cmath>
#include <limits>

namespace {
QString teksti(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString tilinNimi(Tietokanta& db, const QString& tili)
{
    // The binary collation demands an exact match, letter case included.
    return teksti(db.Arvo(QStringLiteral("SELECT Tilinnimi FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY"), {tili}));
}
}  // namespace

bool OnkoSelitepakkoTililla(Tietokanta& db, const QString& tili)
{
    const QVariant v =
        db.Arvo(QStringLiteral("SELECT Selitepakko FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY"), {tili});
    // Blanks alone do not count as a requirement here, unlike in the clean-up below.
    return !teksti(v).trimmed().isEmpty();
}

void HoiteleTilinumerotJaSelite(Kirjanpitoistunto& istunto, PvkRivi& rivi)
{
    Tietokanta& db = istunto.db();
    const QString taulu = Lainaa(istunto.PvkTaulu());
    // Two rows are enough to tell a single-row journal from a longer one. When the only row has
    // empty but not null accounts on both sides, the keyed row is left untouched.
    const auto rivit = db.Rivit(QStringLiteral("SELECT Debet, Kredit FROM %1 LIMIT 2").arg(taulu));
    if (rivit.size() == 1 && rivit[0].value(0).toString().isEmpty() && !rivit[0].value(0).isNull() &&
        rivit[0].value(1).toString().isEmpty() && !rivit[0].value(1).isNull())
        return;
    QString debet = teksti(rivi[kDebet]), kredit = teksti(rivi[kKredit]);
    if (yleisVal(debet) == 0) debet = QStringLiteral("****");
    if (yleisVal(kredit) == 0) kredit = QStringLiteral("****");
    // The accounts are stored before the explanation is looked at, so they are cleaned even when
    // the function returns early below.
    rivi[kDebet] = debet;
    rivi[kKredit] = kredit;
    if (!OnkoTyhjaTaiTahdet(teksti(rivi[kSelite1]))) return;
    // A blank Selitepakko is a value too: only a missing one leaves it free.
    const QVariant pakkoD = db.Arvo(QStringLiteral("SELECT Selitepakko FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY"), {debet});
    const QVariant pakkoK = db.Arvo(QStringLiteral("SELECT Selitepakko FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY"), {kredit});
    if (!teksti(pakkoD).isEmpty() || !teksti(pakkoK).isEmpty()) return;
    const QString nimiD = tilinNimi(db, debet), nimiK = tilinNimi(db, kredit);
    int s = db.KentanTiedot(istunto.PvkTaulu(), QStringLiteral("Selite1")).koko;
    if (s <= 0) s = 30;
    // Half the field less 2 leaves room for the three-character separator. Size 30 gives 13, so
    // the text takes at most 29; size 35 gives 15.5, which rounds to the even 16 and fills exactly
    // 35.
    const int m = static_cast<int>(std::nearbyint(s / 2.0 - 2));
    if (!nimiD.isEmpty() && !nimiK.isEmpty())
        rivi[kSelite1] = (nimiD.left(m) + QStringLiteral(" - ") + nimiK.left(m)).trimmed();
    else if (!nimiD.isEmpty() || !nimiK.isEmpty())
        rivi[kSelite1] = (nimiD.isEmpty() ? nimiK : nimiD).left(s).trimmed();
}

void KopioiPisteKentat(Kirjanpitoistunto& istunto, qint64 avain, PvkRivi& rivi)
{
    for (int i = kTositenumero; i <= kSumma; ++i) {
        const QString t = teksti(rivi[i]);
        // Only the bare mark copies; an amount such as ,5 stays as keyed.
        if (t != QLatin1String(".") && t != QLatin1String(",")) continue;
        // The largest key in place of a negative one puts the search at the journal's end. The
        // value is copied as stored, not as text, so its type is kept.
        const QVariant ylempi = istunto.db().Arvo(
            QStringLiteral("SELECT %1 FROM %2 WHERE Rivijarjestys < ? ORDER BY Rivijarjestys DESC LIMIT 1")
                .arg(Lainaa(PvkKenttaNimet().at(i)), Lainaa(istunto.PvkTaulu())),
            {avain < 0 ? std::numeric_limits<qint64>::max() : avain});
        rivi[i] = ylempi;
    }
}

qint64 KirjaaPvkRivi(Kirjanpitoistunto& istunto, std::optional<qint64> avain, PvkRivi rivi)
{
    KopioiPisteKentat(istunto, avain.value_or(-1), rivi);
    if (gPvkAuki) HoiteleTilinumerotJaSelite(istunto, rivi);
    // A blank number is stored as null, so that the search for the last numbered row passes over
    // it.
    if (rivi[kTositenumero].typeId() == QMetaType::QString && rivi[kTositenumero].toString().trimmed().isEmpty())
        rivi[kTositenumero] = QVariant();
    if (avain) {
        TallennaRivi(istunto, *avain, rivi);
        return *avain;
    }
    return LisaaRivi(istunto, rivi);
}

namespace {
ValmisRivi valmiinRivinArvot(Kirjanpitoistunto& istunto)
{
    ValmisRivi v;
    // The indexes used below are positions in this select list, so a change in its order must be
    // carried through to them.
    const auto r = istunto.db().Rivit(
        QStringLiteral("SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, Selite2, "
                       "Debet, Kredit, Summa FROM %1 WHERE Tositenumero IS NOT NULL ORDER BY %2 DESC LIMIT 1")
            .arg(Lainaa(istunto.PvkTaulu()), Lainaa(kRivijarjestys)));
    if (r.empty()) {
        v.nro = TosnoLajilleEdPvkt(istunto, QString());
        return v;
    }
    const QVariantList& rivi = r.front();
    const long nro = static_cast<long>(rivi.value(0).toLongLong());
    v.pvm = rivi.value(1);
    v.laji = teksti(rivi.value(2));
    // The row is empty when its amount reads as 0, cost centre, invoice number and both
    // explanations are blank, and neither side has an account. The loops stop at the first filled
    // field.
    bool tyhja = yleisVal(teksti(rivi.value(9))) == 0;
    for (int i = 3; i <= 6 && tyhja; ++i) tyhja = teksti(rivi.value(i)).trimmed().isEmpty();
    for (int i = 7; i <= 8 && tyhja; ++i) tyhja = OnkoTyhjaTaiTahdet(teksti(rivi.value(i)));
    if (tyhja) {
        v.nro = nro;
        return v;
    }
    // The difference only decides the number: the panel and gDKero keep the
    // voucher being keyed.
    const double dkero = gDKero;
    // Both globals must be saved before PaivitaDKero runs and put back after it.
    const int naytto = gDKeroNaytto;
    gDKeroNaytto = 0;
    const double ero = PaivitaDKero(istunto, nro, v.laji);
    gDKeroNaytto = naytto;
    gDKero = dkero;
    v.nro = SeuraavaTositenumero(nro, ero);
    return v;
}
}  // namespace

ValmisRivi ValmiinRivinArvot(Kirjanpitoistunto& istunto)
{
    ValmisRivi v = valmiinRivinArvot(istunto);
    // Recording here covers each way out of the helper, the empty journal included.
    MuistaAnnettuTositenumero(istunto, v.nro);
    return v;
}
