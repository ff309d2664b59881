/*
 * Turns fixed-width reference-payment records into journal rows, and lists the accounts and ids
 * such a file holds. The import walks the lines in order: a "0" record resets the batch state and
 * decides whether the batch is taken, a "3", "5" or "7" record is checked, filtered and added as
 * one row, and a "9" record adds total rows from the sums gathered since the header. A line reader
 * gives the import its fields by character position, whatever the encoding. The account lookup and
 * the numbering offset carry over from batch to batch.
 */
#include "imports/ktl.h"

#include "common/luvut.h"
#include "common/merkistot.h"
#include "common/tekstit.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/db/valmislause.h"
#include "platform/system/koodisivu.h"

#include <array>
#include <string>

namespace {

// Characters a..b of the line (1-based, inclusive; shorter past its end).
QString kentta(const QString& rivi, int a, int b) { return rivi.mid(a - 1, b - a + 1); }

// Whichever part of the reference is chosen, at most its last eight characters are kept, and zeros
// that then stand first are dropped: "1200000345" taken whole gives "00000345" and then "345".
QString laskunnumero(const QString& viite, const KtlValinnat& v)
{
    QString pohja;
    const int n = int(viite.size());
    switch (v.lasku) {
    case KtlValinnat::Lasku::Ei: break;
    case KtlValinnat::Lasku::Koko: pohja = viite; break;
    case KtlValinnat::Lasku::IlmanTarkistetta: pohja = viite.left(n - 1); break;
    case KtlValinnat::Lasku::Lopusta: {
        // With seven characters and lopustaMerkkia 6 the start is 1, so "1234561" gives "123456".
        // A reference no longer than lopustaMerkkia gives a start of 0 or less and is taken whole.
        const int alku = n - v.lopustaMerkkia;  // 1-based start of the n characters before the check digit
        pohja = alku > 0 ? viite.mid(alku - 1, v.lopustaMerkkia) : viite;
        break;
    }
    case KtlValinnat::Lasku::Merkista: pohja = v.laskuAlku >= 1 ? viite.mid(v.laskuAlku - 1, qMax(0, v.laskuMerkkia)) : QString(); break;
    }
    if (viite.isEmpty()) pohja.clear();
    return fe_PoistaEtunollat(pohja.right(8)).trimmed();
}

}  // namespace

namespace {

// A line of the file, its characters read by position: a line of ASCII
// from its bytes, any other from its decoded text (UTF-8 of the characters
// asked for).
class KtlRivi {
public:
    // An ASCII line is only viewed, not copied, so its fields last no longer than the caller's
    // bytes. Any other line is decoded whole first, because a character may take several bytes
    // while the record positions count characters.
    void Aseta(std::string_view tavut, const TunnistettuKoodaus& koodaus)
    {
        ascii_ = AsciiTavut(tavut);
        if (ascii_) {
            tavut_ = tavut;
            return;
        }
        teksti_ = PuraKoodauksella(QByteArray(tavut.data(), qsizetype(tavut.size())), koodaus, Koodisivu::Windows1252);
        // The bytes FF FE read as Windows-1252 give these two characters; left in, they would
        // shift every field of the line by two.
        if (teksti_.startsWith(QStringLiteral("ÿþ"))) teksti_ = teksti_.mid(2);
    }
    qsizetype Merkkeja() const { return ascii_ ? qsizetype(tavut_.size()) : teksti_.size(); }
    // Characters a..b (1-based, inclusive; shorter past the end) as UTF-8,
    // valid until the fourth next call.
    std::string_view Kentta(int a, int b)
    {
        if (ascii_) {
            // substr throws when the start lies past the end, so a field beyond a short line is
            // answered as empty here.
            if (size_t(a - 1) >= tavut_.size()) return {};
            return tavut_.substr(size_t(a - 1), size_t(b - a + 1));
        }
        // The buffers are used in turn, so a few fields of a decoded line can be held side by side
        // without one overwriting another.
        std::string& v = varat_[seuraava_++ % varat_.size()];
        TekstinUtf8(teksti_.mid(a - 1, b - a + 1), v);
        return v;
    }
    // The same as a text.
    QString Teksti(int a, int b)
    {
        if (!ascii_) return teksti_.mid(a - 1, b - a + 1);
        const std::string_view t = Kentta(a, b);
        return QString::fromLatin1(t.data(), qsizetype(t.size()));
    }

private:
    bool ascii_ = true;
    std::string_view tavut_;
    QString teksti_;
    std::array<std::string, 4> varat_;
    size_t seuraava_ = 0;
};

// An empty field counts as not numeric, so a field past the end of the line fails the check too.
bool numeroitaUtf8(std::string_view s)
{
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string_view ilmanEtunollia(std::string_view t)
{
    while (!t.empty() && t.front() == '0') t.remove_prefix(1);
    return t;
}

// Expects digits only, which the caller checks first with numeroitaUtf8. The longest field passed
// in has eight digits, far within 64 bits.
qint64 luku(std::string_view t)
{
    qint64 x = 0;
    for (const char c : t) x = x * 10 + (c - '0');
    return x;
}

// yymmdd from position `a` as "d.m.20yy".
void paivaysUtf8(KtlRivi& rivi, int a, std::string& kohde)
{
    // For "240305" the day "05" and the month "03" lose their zero and the year stays as it is,
    // giving "5.3.2024".
    kohde.assign(ilmanEtunollia(rivi.Kentta(a + 4, a + 5)));
    kohde += '.';
    kohde += ilmanEtunollia(rivi.Kentta(a + 2, a + 3));
    kohde += ".20";
    kohde += rivi.Kentta(a, a + 1);
}

}  // namespace

Lukutulos LueKtl(const QByteArray& tavut, const QString& polku, const KtlValinnat& v, const KtlPankkitilit& tilit)
{
    // A UTF-8 byte-order mark is skipped, so the first batch header is read;
    // a UTF-8 file is read as UTF-8.
    const TunnistettuKoodaus koodaus = TunnistaKoodaus(tavut);
    return LueKtl(TavujenRivit(tavut, koodaus.merkki), koodaus, polku, v, tilit);
}

Lukutulos LueKtl(const Tavurivit& rivit, const TunnistettuKoodaus& koodaus, const QString& polku, const KtlValinnat& v,
                 const KtlPankkitilit& tilit)
{
    Tuontiera era;
    era.lahde = QStringLiteral("KTL");
    era.polku = polku;
    era.syy = QStringLiteral("tito");
    const QString laji = v.tositelaji.trimmed();
    const QString kustannuspaikka = v.kustannuspaikka.trimmed();
    const QString tahdet = QStringLiteral("****");
    // The texts every payment row takes, as their UTF-8 once.
    struct Vakio {
        QString teksti;
        std::string utf8;
        explicit Vakio(const QString& t = QString()) : teksti(t) { TekstinUtf8(t, utf8); }
    };
    const Vakio lajiU(laji), kpU(kustannuspaikka), tahdetU(tahdet), tuottoU(v.tuottotili);
    Vakio pankkiU;

    long numero = 0;   // offset from the first number the type's numbering gives
    RivinNumerointi numerointi;
    numerointi.laji = laji;
    numerointi.loppuun = true;
    RivinRakentaja b;
    // A null text goes through Teksti, because its UTF-8 form could not be told from an empty one.
    const auto aseta = [&](int k, const Vakio& t) {
        if (t.teksti.isNull()) b.Teksti(k, t.teksti);
        else b.Utf8(k, t.utf8);
    };
    // The first row of the import asks for a number by the voucher type; later rows are numbered
    // from that first number plus the offset. `lahde` is the line of the file the row comes from.
    auto lisaa = [&](qint64 lahde) {
        numerointi.k = numero;
        numerointi.saanto = era.pakatut.empty() ? NumeroSaanto::Lajille : NumeroSaanto::EnsimmainenPlus;
        era.pakatut.LisaaArvot(b.Arvot(), lahde, &numerointi);
    };

    // A batch starts switched off, so payments before the first header are skipped. The account
    // and date are those of the last payment taken and end up on the total rows.
    struct Era {
        bool paalla = false;
        qint64 maksuja = 0, maksutSentit = 0, oikaisuja = 0, oikaisutSentit = 0;
        QString pankki, selvatili, paivamaara;
    } e;

    // The bank account of the last payment and what it gave, as payments
    // of a batch mostly share it.
    QString edellinenTili, kirjanpito, selva;
    bool maaritetty = false;
    std::string pvm, viitteenAlku;
    if (v.viite) TekstinUtf8(v.viite->second, viitteenAlku);
    QString kk;
    if (v.kuukausi) {
        kk = v.kuukausi->trimmed();
        // The record holds the month as two digits, so "1" must become "01" to match.
        if (kk.size() == 1) kk.prepend(QLatin1Char('0'));
    }
    std::string kkUtf8;
    TekstinUtf8(kk, kkUtf8);

    KtlRivi rivi;
    std::string_view r;
    qint64 nro = 0;
    while (rivit(r)) {
        // Counted before empty lines are skipped, so errors and rows name the real line of the
        // file.
        ++nro;
        rivi.Aseta(r, koodaus);
        if (rivi.Merkkeja() == 0) continue;
        const std::string_view laji1 = rivi.Kentta(1, 1);
        if (laji1 == "0") {
            e = Era{};
            e.paalla = true;
            if (v.omistaja && rivi.Teksti(24, 32).trimmed().toLower() != v.omistaja->trimmed().toLower()) {
                e.paalla = false;
                continue;
            }
            if (v.valittaja && rivi.Teksti(14, 22).trimmed().toLower() != v.valittaja->trimmed().toLower())
                e.paalla = false;
        } else if (laji1 == "3" || laji1 == "5" || laji1 == "7") {
            // Tested before the checks below, so a malformed record in a batch that is left out
            // does not stop the import.
            if (!e.paalla) continue;
            if (rivi.Merkkeja() < 88) return TuontiVirhe{polku, nro, QStringLiteral("suoritustietue on lyhyempi kuin 88 merkkiä")};
            // Positions 16-21 hold the booking date and 22-27 the payment date; both must be
            // digits whichever is used. These checks come before the account, month and reference
            // filters, so a malformed payment ends the import even if a filter would have dropped
            // it.
            if (!numeroitaUtf8(rivi.Kentta(16, 27))) return TuontiVirhe{polku, nro, QStringLiteral("päivämäärä ei ole numeroita")};
            if (!numeroitaUtf8(rivi.Kentta(78, 87))) return TuontiVirhe{polku, nro, QStringLiteral("summa ei ole numeroita")};
            const QString konetili = rivi.Teksti(2, 15);
            if (konetili != edellinenTili || edellinenTili.isNull()) {
                edellinenTili = konetili;
                kirjanpito = tilit.kirjanpidonTili ? tilit.kirjanpidonTili(konetili) : QStringLiteral("?pt?");
                selva = fe_selvatili(konetili);
                maaritetty = tilit.maaritetty && tilit.maaritetty(selva, kirjanpito);
            }
            if (v.vainMaaritetyt && !maaritetty) continue;
            // The month stands in the middle of the chosen date: 24-25 for the payment date, 18-19
            // for the booking date.
            if (v.kuukausi && kkUtf8 != (v.maksupaiva ? rivi.Kentta(24, 25) : rivi.Kentta(18, 19))) continue;
            // The reference field starts at 44, so start 3 with the digits "12" compares positions
            // 46-47. The field is read raw here, before its leading zeros are removed.
            if (v.viite &&
                rivi.Kentta(43 + v.viite->first, 42 + v.viite->first + int(v.viite->second.size())) != viitteenAlku)
                continue;

            const QString& pankki = v.valitili ? *v.valitili : kirjanpito;
            // QString calls a null and an empty text equal, so the null state is compared
            // separately; the UTF-8 form is rebuilt only when the account changes.
            if (pankki != pankkiU.teksti || pankki.isNull() != pankkiU.teksti.isNull()) pankkiU = Vakio(pankki);
            paivaysUtf8(rivi, v.maksupaiva ? 22 : 16, pvm);
            const QString viite = fe_PoistaEtunollat(rivi.Teksti(44, 63));
            QString maksaja = rivi.Teksti(64, 75).trimmed();
            if (v.seitsemanBittia) maksaja = fe_Skandit7bitista(maksaja);
            maksaja = fe_IsotAlkukirjaimet(maksaja);
            // Eight digits of euros and two of cents: "0000012345" gives 123 * 100 + 45 = 12345
            // cents.
            const qint64 sentit = luku(rivi.Kentta(78, 85)) * 100 + luku(rivi.Kentta(86, 87));
            const bool oikaisu = rivi.Kentta(88, 88) == "1";

            b.Tyhjenna();
            b.Utf8(kPaivamaara, pvm);
            aseta(kTositelaji, lajiU);
            aseta(kKustannuspaikka, kpU);
            b.Teksti(kLaskunnumero, laskunnumero(viite, v));
            b.Teksti(kSelite1, maksaja);
            b.Teksti(kSelite2, viite);
            // With one number per payment the row carries the bank account itself. Otherwise
            // "****" stands in its place until the batch end posts the bank side. A correction
            // swaps debit and credit.
            const Vakio& puoli = v.omaTosno ? pankkiU : tahdetU;
            aseta(kDebet, oikaisu ? tuottoU : puoli);
            aseta(kKredit, oikaisu ? puoli : tuottoU);
            b.Sentit(kSumma, sentit);
            lisaa(nro);
            if (oikaisu) {
                ++e.oikaisuja;
                e.oikaisutSentit += sentit;
            } else {
                ++e.maksuja;
                e.maksutSentit += sentit;
            }
            e.pankki = pankki;
            e.selvatili = selva;
            e.paivamaara = QString::fromUtf8(pvm.data(), qsizetype(pvm.size()));
            // Per payment the offset moves after each row; per batch it moves at the "9" record,
            // so the payments and their totals share one number.
            if (v.omaTosno) ++numero;
        } else if (laji1 == "9") {
            if (v.omaTosno) continue;
            // Payments of 10.00 and 20.00 with a correction of 5.00 give a bank debit of 30.00
            // here and a bank credit of 5.00 below. Against the payment rows, "****" then has
            // 35.00 on both sides.
            if (e.maksuja > 0) {
                b.Tyhjenna();
                b.Teksti(kPaivamaara, e.paivamaara);
                b.Teksti(kTositelaji, laji);
                b.Teksti(kSelite1, QStringLiteral("Suorituksia %1 kpl").arg(e.maksuja));
                b.Teksti(kSelite2, e.selvatili);
                b.Teksti(kDebet, e.pankki);
                b.Teksti(kKredit, tahdet);
                b.Sentit(kSumma, e.maksutSentit);
                lisaa(nro);
            }
            if (e.oikaisuja > 0) {
                b.Tyhjenna();
                b.Teksti(kPaivamaara, e.paivamaara);
                b.Teksti(kTositelaji, QString());
                b.Teksti(kSelite1, QStringLiteral("Oikaisuja %1 kpl").arg(e.oikaisuja));
                b.Teksti(kSelite2, e.selvatili);
                b.Teksti(kDebet, tahdet);
                b.Teksti(kKredit, e.pankki);
                b.Sentit(kSumma, e.oikaisutSentit);
                lisaa(nro);
            }
            ++numero;
        }
    }
    return era;
}

int SumeaKtl(const uint8_t* data, size_t koko)
{
    const QByteArray b(reinterpret_cast<const char*>(data), qsizetype(koko));
    KtlPankkitilit tilit{[](const QString&) { return QStringLiteral("1910"); },
                         [](const QString&, const QString&) { return true; }};
    KtlValinnat v;
    v.lasku = KtlValinnat::Lasku::Lopusta;
    (void)LueKtl(b, QStringLiteral("sumea.ktl"), v, tilit);
    // The second run takes the other branch of the numbering and the bank side, and a one-digit
    // month that has to be padded.
    v.omaTosno = true;
    v.kuukausi = QStringLiteral("1");
    (void)LueKtl(b, QStringLiteral("sumea.ktl"), v, tilit);
    return 0;
}

QString KtlTilitJaTunnukset(const QByteArray& tavut)
{
    QStringList tilit, valittajat, omistajat;
    // The linear search keeps the order of first appearance, which a set would lose.
    auto lisaa = [](QStringList& l, const QString& s) {
        if (!l.contains(s)) l << s;
    };
    const TunnistettuKoodaus koodaus = TunnistaKoodaus(tavut);
    for (const QByteArray& b : TiedostonRivit(tavut.mid(koodaus.merkki))) {
        const QString rivi = PuraKoodauksella(b, koodaus, Koodisivu::Windows1252);
        if (rivi.isEmpty()) continue;
        // Neither the record length nor the batch choices are checked here, so a short record adds
        // a shorter or empty entry.
        if (rivi[0] == QLatin1Char('3') || rivi[0] == QLatin1Char('5') || rivi[0] == QLatin1Char('7')) {
            lisaa(tilit, kentta(rivi, 2, 15));
        } else if (rivi[0] == QLatin1Char('0')) {
            lisaa(valittajat, kentta(rivi, 14, 22));
            lisaa(omistajat, kentta(rivi, 24, 32));
        }
    }
    const QString crlf = QStringLiteral("\r\n");
    QString t = QStringLiteral("Tilinumerot (%1 kpl):").arg(tilit.size()) + crlf + crlf;
    for (const QString& k : tilit) t += fe_selvatili(k) + crlf;
    t += crlf + crlf + crlf + QStringLiteral("Välittäjän tunnukset pos 14:22 (%1 kpl):").arg(valittajat.size()) + crlf + crlf;
    for (const QString& k : valittajat) t += k + crlf;
    t += crlf + crlf + crlf + QStringLiteral("Tilinomistajan tunnukset pos 24:32 (%1 kpl):").arg(omistajat.size()) + crlf + crlf;
    t += omistajat.join(crlf);
    return t;
}
