/*
 * Interprets what is typed into the journal's cells: voucher numbers, cost centres, dates, amounts
 * and accounts, with marks that refer to the rows above. Results go back to the caller and no
 * journal row is written here. Some paths do have effects of their own: the asterisk amount
 * changes gDKero, and the account check can show messages and add a key word. Wherever a row key
 * is taken, a negative one means the new row at the end.
 */
#include "entry/solusaannot.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/lauseke.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "common/yleisval.h"
#include "company/omattiedot.h"
#include "entry/iskusanat.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/nettokirjaus.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
constexpr qint64 kUusiRivi = std::numeric_limits<qint64>::max();

// The largest key makes the stored rows count as lying above the new row.
qint64 avainTaiLoppu(qint64 avain) { return avain < 0 ? kUusiRivi : avain; }

// The amounts and voucher numbers of the rows above `avain`, nearest first.
std::vector<QVariantList> ylemmatRivit(Kirjanpitoistunto& istunto, qint64 avain, int enintaan)
{
    return istunto.db().Rivit(QStringLiteral("SELECT Summa, Tositenumero FROM %1 WHERE Rivijarjestys < ? "
                                             "ORDER BY Rivijarjestys DESC LIMIT ?")
                                  .arg(Lainaa(istunto.PvkTaulu())),
                              {avainTaiLoppu(avain), enintaan});
}

QString prosenttiTeksti(double perusta, double q) { return RahaTeksti(perusta * q / 100.0); }

bool onNumeroteksti(const QString& t)
{
    // Digits with one optional sign and one decimal mark pass, so 12, +3.5 and ,5 are numbers; a
    // lone sign or a number with blanks is not.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    return re.match(t).hasMatch();
}

struct Tili {
    QString numero, nimi;
};
std::optional<Tili> ekaTili(Tietokanta& db, const QString& kentta, const QString& kuvio)
{
    // The field name becomes part of the SQL text, so it must be a column of Tilikartta, while the
    // pattern is bound. The caller adds the trailing asterisk itself. Of several matches the first
    // by account number is taken.
    const auto r = db.Rivit(QStringLiteral("SELECT Tilinumero, Tilinnimi FROM Tilikartta WHERE %1 LIKE ? "
                                           "ORDER BY Tilinumero LIMIT 1")
                                .arg(kentta),
                            {kuvio});
    if (r.empty()) return std::nullopt;
    return Tili{r.front().value(0).toString(), r.front().value(1).toString()};
}
std::optional<Tili> tiliNumerolla(Tietokanta& db, const QString& numero)
{
    // Unlike ekaTili this takes no prefix: the number must match exactly.
    const auto r = db.Rivit(
        QStringLiteral("SELECT Tilinumero, Tilinnimi FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY"), {numero});
    if (r.empty()) return std::nullopt;
    return Tili{r.front().value(0).toString(), r.front().value(1).toString()};
}
}  // namespace

bool TositenumeroKelpaa(const QString& teksti)
{
    // After one of these first characters the rest is not examined; KopioYlhaalta gives the marks
    // their meaning. Otherwise only the digits 0 to 9 pass, so -5 is refused.
    if (teksti.isEmpty() || teksti.startsWith(QLatin1Char('.')) || teksti.startsWith(QLatin1Char(',')) ||
        teksti.startsWith(QLatin1Char('+')))
        return true;
    for (QChar c : teksti)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString PuhdistaKustannuspaikka(const QString& teksti)
{
    static const QString pois = QStringLiteral(",.[](){} *?");
    QString t;
    // For example, A.1 (b) becomes A1b.
    for (QChar c : teksti)
        if (!pois.contains(c)) t.append(c);
    return t;
}

std::optional<QString> KopioYlhaalta(int sarake, const QString& teksti, const QString& ylempi, bool* hylatty)
{
    if (hylatty) *hylatty = false;
    // This test must precede the one for the dot, which would otherwise take ../ as a copy mark.
    // An empty result means that the text is no copy and stays as typed.
    if (teksti.startsWith(QStringLiteral("../")) || teksti.isEmpty()) return std::nullopt;
    const QChar c = teksti[0];
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) return ylempi;
    if (teksti == QLatin1String("+") && sarake == kTositenumero) {
        // Without a number above there is nothing to add to. The flag tells this refusal apart
        // from a text that is no copy mark, since both return nothing.
        if (ylempi.trimmed().isEmpty()) {
            if (hylatty) *hylatty = true;
            return std::nullopt;
        }
        // With 12 above, a plus sign gives 13.
        return QString::number(static_cast<qint64>(fe_yleisval(ylempi)) + 1);
    }
    return std::nullopt;
}

QString YlemmanRivinKentta(Kirjanpitoistunto& istunto, qint64 avain, int sarake)
{
    const QVariant v = istunto.db().Arvo(QStringLiteral("SELECT %1 FROM %2 WHERE Rivijarjestys < ? "
                                                        "ORDER BY Rivijarjestys DESC LIMIT 1")
                                             .arg(Lainaa(PvkKenttaNimet().at(sarake)), Lainaa(istunto.PvkTaulu())),
                                         {avainTaiLoppu(avain)});
    if (v.isNull()) return {};
    // An amount is given in the money format; the other columns keep their stored text.
    if (sarake == kSumma) return RahaTeksti(v.toDouble());
    return v.toString();
}

QDate KuukausiSiirretty(const QDate& paiva, int kuukausia)
{
    // Months are counted from 0 here. Integer division rounds toward zero, so a negative count is
    // shifted by 11 to reach the earlier year: January 2024 less 3 months gives -3, thus year 2023
    // and month 10. A start on 31 January 2023 plus one month ends on 3 March.
    int kk = paiva.month() - 1 + kuukausia;
    int vuosi = paiva.year() + (kk >= 0 ? kk / 12 : (kk - 11) / 12);
    kk = ((kk % 12) + 12) % 12 + 1;
    // A day past the month's end runs into the next month.
    return QDate(vuosi, kk, 1).addDays(paiva.day() - 1);
}

bool PvmEtaisyysRajoissa(const QDate& pvm, const QDate& tanaan)
{
    // Both limits are included: on 15 May the range runs from 15 February to 15 August.
    return !(pvm < KuukausiSiirretty(tanaan, -3) || pvm > KuukausiSiirretty(tanaan, 3));
}

QString TaydennaPaivamaara(const QString& kirjoitettu, const QString& vanha)
{
    static const QRegularExpression pvm(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2,4})$"));
    static const QRegularExpression paiva(QStringLiteral("^(\\d{1,2})\\.?$"));
    static const QRegularExpression paivaJaKuu(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.?$"));
    // The old value must be a full date, or there is nothing to complete from. With 15.3.2024 as
    // the old value, 7 becomes 7.3.2024 and 7.4 becomes 7.4.2024. Only the form is checked, not
    // whether the day exists.
    const QRegularExpressionMatch v = pvm.match(vanha.trimmed());
    if (!v.hasMatch()) return kirjoitettu;
    const QString t = kirjoitettu.trimmed();
    if (const auto m = paiva.match(t); m.hasMatch())
        return m.captured(1) + QLatin1Char('.') + v.captured(2) + QLatin1Char('.') + v.captured(3);
    if (const auto m = paivaJaKuu.match(t); m.hasMatch())
        return m.captured(1) + QLatin1Char('.') + m.captured(2) + QLatin1Char('.') + v.captured(3);
    return kirjoitettu;
}

double YleinenAlvProsentti(Tietokanta& db)
{
    // The highest rate in the table is used, and 24 when the table is missing or holds no
    // percentage.
    if (!db.OnkoTaulu(QStringLiteral("ALVkannat"))) return 24;
    const QVariant v = db.Arvo(QStringLiteral("SELECT MAX(Prosentti) FROM ALVkannat"));
    return v.isNull() ? 24 : v.toDouble();
}

SummanTulkinta TulkitseSumma(Kirjanpitoistunto& istunto, const QString& teksti, const SummaSolu& solu)
{
    // The branches go by the first characters, and the three-letter marks must be tested before
    // the single letters and signs. When no branch sets the text, the cell stays as typed.
    SummanTulkinta t;
    if (teksti.isEmpty()) {
        t.teksti = RahaTeksti(0);
        return t;
    }
    const QChar c1 = teksti[0];
    const QString c3 = teksti.left(3).toLower();
    if (c1 == QLatin1Char('=')) {
        QString lauseke = teksti;
        const QString tulos = MatemaattisestiLaskettuQo(lauseke);
        t.teksti = tulos.isEmpty() ? RahaTeksti(0) : tulos;
    } else if (c3 == QLatin1String("alb")) {
        // At a highest rate of 24 percent, alb100 gives 124.
        const double x = fe_yleisval(teksti.mid(3)) * (1 + YleinenAlvProsentti(istunto.db()) / 100.0);
        t.teksti = RahaTeksti(double(SentitIntPyoristys(x)) / 100.0);
    } else if (c3 == QLatin1String("alv") || c3 == QLatin1String("alp")) {
        // No amount from here leaves the text as typed. An amount of 0 is shown but does not mark
        // the row as a VAT row.
        const auto maara = ValmisteleALVriviSummasta(istunto, solu.debet, solu.kredit, teksti);
        if (maara) {
            t.teksti = RahaTeksti(*maara);
            t.alvRivi = *maara != 0;
        }
    } else if (c1 == QLatin1Char('n') || c1 == QLatin1Char('N')) {
        t.teksti = RahaTeksti(KaksDes(fe_yleisval(teksti.mid(1))));
        t.nettoMerkinta = true;
    } else if (c1 == QLatin1Char('%')) {
        if (teksti.size() > 1 && (teksti[1] == QLatin1Char('&') || teksti[1] == QLatin1Char('*'))) {
            // The base is the voucher's first row: walk up while the row above
            // carries the number shown in the edited row.
            double perusta = solu.vanhaSumma;
            // With 50 directly above and 100 over it on the same voucher, the base ends as 100 and
            // %&10 gives 10. If the row above belongs to another voucher, the edited row's old
            // amount stays the base.
            const auto rivit = ylemmatRivit(istunto, solu.avain, std::numeric_limits<int>::max());
            for (const QVariantList& r : rivit) {
                if (r.value(1).toString() != solu.tositenumero) break;
                perusta = r.value(0).toDouble();
            }
            t.teksti = prosenttiTeksti(perusta, fe_yleisval(teksti.mid(2)));
        } else {
            // The number of signs is also the number of rows fetched, and the farthest of them is
            // the base. With 80 directly above and 200 over it, %%10 gives 20.
            int k = 0;
            while (k < teksti.size() && teksti[k] == QLatin1Char('%')) ++k;
            const auto rivit = ylemmatRivit(istunto, solu.avain, k);
            if (rivit.empty()) return t;  // no row above: stays as typed
            // k ≥ 2 signs: k rows up, or the journal's first row when fewer.
            const double perusta = rivit.back().value(0).toDouble();
            t.teksti = prosenttiTeksti(perusta, fe_yleisval(teksti.mid(k)));
        }
    } else if (c1 == QLatin1Char('*')) {
        // The cell's old amount is first taken out of the difference, or it would count against
        // its own replacement. With a difference of 100 and an old debit of 30 the new amount is
        // 70. The flag tells the caller that gDKero has already changed.
        const double a = solu.vanhaSumma;
        if (a != 0) {
            if (OnTiliPuoli(solu.debet)) gDKero -= a;
            if (OnTiliPuoli(solu.kredit)) gDKero += a;
            t.dkNollattu = true;
        }
        t.teksti = RahaTeksti(KaksDes(std::fabs(gDKero)));
    } else {
        t.teksti = RahaTeksti(KaksDes(fe_yleisval(teksti)));
    }
    return t;
}

TilisolunTulos TarkistaTilisolu(Kirjanpitoistunto& istunto, const QString& teksti)
{
    Tietokanta& db = istunto.db();
    TilisolunTulos t;
    // The typed text is the default answer, so the returns that find no account give it back
    // unchanged.
    t.tili = teksti;
    if (onNumeroteksti(teksti)) {
        // A number is matched only against account numbers and never reaches the key words: 30
        // finds 3000 before 3010. A miss is reported by the state alone, without a message.
        const auto tili = ekaTili(db, QStringLiteral("Tilinumero"), teksti + QLatin1Char('*'));
        if (!tili) {
            t.tila = TiliTila::EiTilia;
            return t;
        }
        t.tila = TiliTila::Loytyi;
        t.tili = tili->numero;
        t.nimi = tili->nimi;
        return t;
    }
    if (OnkoTyhjaTaiTahdet(teksti) || OnkoNettokirjausMerkinta(teksti)) return t;
    if (teksti.contains(QLatin1Char('\''))) {
        MsgBox(KielelleRuu(QStringLiteral("Tilinumerossa ei saa olla '-merkkiä")));
        t.tila = TiliTila::Hylkaa;
        return t;
    }
    // A round that adds a key word starts the search again, so the new word is resolved like an
    // old one. The other outcomes return.
    for (;;) {
        std::optional<Tili> tili;
        QString viesti;
        // A key word goes before an account name, and its account must exist under exactly that
        // number.
        if (const auto numero = IskusananTili(teksti)) {
            tili = tiliNumerolla(db, *numero);
            viesti = QStringLiteral("Tilinumeroa ") + *numero + QStringLiteral(" ei löydy.");
        } else {
            tili = ekaTili(db, QStringLiteral("Tilinnimi"), teksti + QLatin1Char('*'));
            viesti = QStringLiteral("Iskusanaa ") + teksti + QStringLiteral(" ei löydy.");
        }
        if (tili) {
            t.tila = TiliTila::Loytyi;
            t.tili = tili->numero;
            t.nimi = tili->nimi;
            return t;
        }
        // This is reached only when key words and names gave nothing. The number after the s is
        // accepted even if the chart lacks it: s3000 gives account 3000, and the account's name as
        // explanation when it is found.
        if ((teksti[0] == QLatin1Char('s') || teksti[0] == QLatin1Char('S')) && yleisVal(teksti.mid(1)) > 0) {
            t.tila = TiliTila::Hyvaksy;
            t.tili = teksti.mid(1);
            if (const auto s = tiliNumerolla(db, t.tili)) t.selite1 = s->nimi;
            return t;
        }
        // The start of the message tells an unknown word from a key word whose account is missing,
        // so rewording either message would change the branch taken.
        if (viesti.startsWith(QStringLiteral("Iskus"))) {
            const QString vastaus =
                InputBox(viesti + QLatin1Char('\n') +
                         KielelleRuu(QStringLiteral("Perustetaan iskusana. Anna vastaava tilinumero.")));
            if (vastaus.isEmpty()) {
                t.tila = TiliTila::EiTilia;
                return t;
            }
            // The word must be stored before the next round, which looks it up again.
            LisaaIskusana(teksti, vastaus);
            continue;
        }
        MsgBox(viesti + QLatin1Char('\n') + KielelleRuu(QStringLiteral("Muokkaa tilikarttaa tai iskusanojen määritysikkunaa.")));
        // The key word exists but its account does not; the cell is accepted with the text as
        // typed.
        t.tila = TiliTila::Hyvaksy;
        return t;
    }
}
