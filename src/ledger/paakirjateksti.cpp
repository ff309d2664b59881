#include "ledger/paakirjateksti.h"
#include "ledger/tiliavain.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/saldot.h"
#include "output/kohteet.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/system/muisti.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/rivitulostimet.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int kKentta = 15;   // one amount field of the listing
constexpr int kSummat = 75;   // the five amount fields

QString Tayta(const QString& s, int l) { return s.size() >= l ? s : s + QString(l - s.size(), QLatin1Char(' ')); }
QString TaytaTaiLeikkaa(const QString& s, int l) { return Tayta(s, l).left(l); }
QString Oikealle(const QString& s, int l) { return s.size() >= l ? s : QString(l - s.size(), QLatin1Char(' ')) + s; }

// Five texts in the amount fields, the first ending at L - 60.
QString Viisi(int l, const QStringList& t)
{
    QString r = Oikealle(t.value(0), l - 60);
    for (int i = 1; i < 5; ++i) r += Oikealle(t.value(i), kKentta);
    return r;
}

// A row as an account keeps it: a heading, then its text with each run of
// spaces (the columns' padding, most of a row) as one byte of its length,
// 1 to 31. The heading is a number in 7-bit bytes, low ones first, the last
// without the high bit: the text's length plus one, doubled, plus one where
// the row's sign under the account is "-". A row whose text has a character
// beyond Latin-1 or below the space is kept wide: its heading has the text
// length 0 and is followed by the row's index among the wide rows, as a
// number of the same kind.
constexpr unsigned char kValia = 31;

void LisaaLuku(std::string& kohde, quint64 n)
{
    for (; n >= 0x80; n >>= 7) kohde += char(0x80 | (n & 0x7F));
    kohde += char(n);
}

quint64 LueLuku(const unsigned char*& p)
{
    quint64 n = 0;
    for (int siirto = 0;; siirto += 7) {
        const unsigned char b = *p++;
        n |= quint64(b & 0x7F) << siirto;
        if (!(b & 0x80)) return n;
    }
}

// The row `rivi` kept with the sign "+" (the caller sets the low bit of the
// first byte for "-"), made in `puskuri`; empty where it must be kept wide.
std::string_view Tiivista(const QString& rivi, std::string& puskuri)
{
    constexpr size_t kOtsikolle = 10;  // the longest heading a 64-bit number takes
    const char16_t* m = reinterpret_cast<const char16_t*>(rivi.utf16());
    const char16_t* const mLoppu = m + rivi.size();
    if (puskuri.size() < kOtsikolle + size_t(rivi.size())) puskuri.resize(kOtsikolle + size_t(rivi.size()));
    char* const alku = puskuri.data() + kOtsikolle;
    char* t = alku;
    while (m < mLoppu) {
        const char16_t c = *m;
        if (c != u' ') {
            if (c > 0xFF || c < 0x20) return {};
            *t++ = char(c);
            ++m;
            continue;
        }
        const char16_t* j = m + 1;
        while (j < mLoppu && *j == u' ') ++j;
        for (ptrdiff_t valia = j - m; valia > 0;) {
            const ptrdiff_t osa = std::min<ptrdiff_t>(valia, kValia);
            *t++ = osa == 1 ? ' ' : char(osa);
            valia -= osa;
        }
        m = j;
    }
    std::string otsikko;
    LisaaLuku(otsikko, (quint64(t - alku) + 1) << 1);
    char* const o = alku - otsikko.size();
    std::memcpy(o, otsikko.data(), otsikko.size());
    return {o, size_t(t - o)};
}

}  // namespace

int PaakirjanRivinPituus(const PvkSarakkeet& sarakkeet)
{
    return std::max(PvkRivinPituus(sarakkeet), kSummat);
}

void PaakirjanTekstirivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, bool leike,
                          const std::function<bool(const QString&)>& lisaa)
{
    const int l = PaakirjanRivinPituus(sarakkeet);
    const int a = l - kSummat;
    // The journal is read once in its stored order and each row's text made
    // once, however many accounts list it; each account keeps its own copy
    // of the text, packed, in its group of rows, so the listing reads each
    // account's rows one after another rather than from all over the
    // journal.
    Tietokanta& db = istunto.db();
    const QStringList saldoSarakkeet =
        PaakirjanSaldoSarakkeet(db, istunto.PvkTaulu(), istunto.DebetKentta(), istunto.KreditKentta());
    // Each account's rows one after another in blocks of their own, each
    // row as Tiivista keeps it: a row of a hundred characters takes some
    // forty bytes under each of its accounts, and the listing reads each
    // account's rows in one sweep. A row with a character beyond Latin-1
    // keeps its text in `leveat`.
    RyhmienPuskuri tilienRivit(size_t(64) << 20);
    std::vector<QString> leveat;
    QString rivi;  // the row being made, one buffer for all
    std::string tiivis, leveaTiivis;
    const std::array<int, 11> leveydet = PvkTekstiLeveydet(sarakkeet);
    // Accounts by their key, each with its group of rows.
    std::unordered_map<std::string, size_t, TiliAvaimenTiiviste, std::equal_to<>> ryhmanPaikka;
    std::vector<std::string> ryhmienAvaimet;
    // The account of the last row on each side is asked first: a bank or
    // cash account stands on row after row.
    struct Viimeinen {
        std::string avain;
        size_t paikka = 0;
    } viimeiset[2];
    auto lisaaRyhmaan = [&](int puoli, std::string_view avain, std::string_view t, bool miinus) {
        Viimeinen& v = viimeiset[puoli];
        if (v.avain.empty() || v.avain != avain) {
            auto p = ryhmanPaikka.find(avain);
            if (p == ryhmanPaikka.end()) {
                p = ryhmanPaikka.emplace(std::string(avain), tilienRivit.UusiRyhma()).first;
                ryhmienAvaimet.emplace_back(avain);
            }
            v.avain.assign(avain);
            v.paikka = p->second;
        }
        char* kohde = tilienRivit.Lisaa(v.paikka, t.size());
        std::memcpy(kohde, t.data(), t.size());
        if (miinus) kohde[0] = char(kohde[0] | 1);
    };
    {
        QStringList kentat;
        for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
        Lukija r(db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                         .arg(Lainaa(kRivijarjestys), kentat.join(QLatin1Char(',')), Lainaa(istunto.PvkTaulu())));
        std::string varaD, varaK, varaA;
        while (r.Seuraava()) {
            // A row wider than the line is cut so that its sign still shows.
            rivi.resize(0);
            if (!LisaaTositeriviRuudulle(rivi, sarakkeet, leveydet, r, 1)) rivi.resize(0);
            if (rivi.size() + 1 > l) rivi.truncate(std::max(l - 1, 0));
            std::string_view t = Tiivista(rivi, tiivis);
            if (t.empty()) {
                leveaTiivis.clear();
                LisaaLuku(leveaTiivis, 0);
                LisaaLuku(leveaTiivis, leveat.size());
                leveat.push_back(rivi);
                t = leveaTiivis;
            }
            // The sign is "+" where the row's debit is the account. A stored
            // text is the debit itself; any other value is compared as the
            // text it shows. (Its type is asked before its text is read.)
            const Lukija::Laji debetLaji = r.Tyyppi(1 + kDebet);
            const bool tekstina = debetLaji == Lukija::Laji::Null || debetLaji == Lukija::Laji::Teksti;
            if (!tekstina) varaA = r.Arvo(1 + kDebet).toString().trimmed().toStdString();
            const std::string_view debet = TiliAvain(r.Utf8(1 + kDebet), varaD);
            const std::string_view kredit = TiliAvain(r.Utf8(1 + kKredit), varaK);
            auto plus = [&](std::string_view tili, bool debetPuoli) { return tekstina ? debetPuoli : varaA == tili; };
            if (!debet.empty()) lisaaRyhmaan(0, debet, t, !plus(debet, true));
            if (!kredit.empty() && kredit != debet) lisaaRyhmaan(1, kredit, t, !plus(kredit, false));
        }
    }
    // Each account takes its group's number as its one reference.
    QHash<QString, std::vector<qint64>> tileittain;
    tileittain.reserve(qsizetype(ryhmienAvaimet.size()));
    for (size_t i = 0; i < ryhmienAvaimet.size(); ++i)
        tileittain.insert(QString::fromUtf8(ryhmienAvaimet[i].data(), qsizetype(ryhmienAvaimet[i].size())),
                          {qint64(i)});
    const auto tilit = PaakirjanTilitRiveista(db, saldoSarakkeet, tileittain);
    const QString pvkNimi = PvkNayttonimi(istunto.PvkTaulu());
    const QString yritys = gYrityksenNimi + QStringLiteral(" - ") + pvkNimi;
    const QString tietokanta = QStringLiteral("Tietokanta = ") + istunto.Polku();
    const QString tyhja = leike ? QString() : QString(l, QLatin1Char(' '));
    auto pad = [&](const QString& s) { return leike ? s : Tayta(s, l); };

    const QStringList otsikko =
        leike ? QStringList{KielellePap(QStringLiteral("Pääkirja")), yritys, QString(), tietokanta, QString(),
                            QString(l, QLatin1Char('-')), QString(), QString()}
              : QStringList{pad(KielellePap(QStringLiteral("Pääkirja"))), tyhja, pad(yritys), tyhja, pad(tietokanta),
                            QString(l, QLatin1Char('-')), tyhja};
    for (const QString& s : otsikko)
        if (!lisaa(s)) return;

    const QStringList tiliOtsikot{KielellePap(QStringLiteral("Alkusaldo")), KielellePap(QStringLiteral("Kauden debet")),
                                  KielellePap(QStringLiteral("Kauden kredit")),
                                  KielellePap(QStringLiteral("Kauden saldo")), KielellePap(QStringLiteral("Loppusaldo"))};
    PaakirjanSummat summat;
    QString rivirivi;
    rivirivi.reserve(l);
    for (const PaakirjanTili& t : tilit) {
        if (!lisaa(pad(t.numero + QStringLiteral("  ") + t.nimi))) return;
        bool jatka = true;
        for (const qint64 ryhma : t.rivit)
            tilienRivit.Kay(size_t(ryhma), [&](const char* lohko, size_t koko) {
                const auto* p = reinterpret_cast<const unsigned char*>(lohko);
                const auto* loppu = p + koko;
                while (jatka && p < loppu) {
                    const quint64 otsikko = LueLuku(p);
                    const QLatin1Char merkki(otsikko & 1 ? '-' : '+');
                    const size_t pituus = size_t(otsikko >> 1);
                    if (pituus == 0) {
                        rivirivi = leveat[size_t(LueLuku(p))];
                        rivirivi += merkki;
                        rivirivi.resize(l, QLatin1Char(' '));
                    } else {
                        // The text, its sign and the padding fill the line exactly.
                        rivirivi.resize(l);
                        char16_t* k = reinterpret_cast<char16_t*>(rivirivi.data());
                        for (const auto* e = p + pituus - 1; p < e; ++p) {
                            if (*p > kValia) {
                                *k++ = *p;
                            } else {
                                std::fill_n(k, *p, u' ');
                                k += *p;
                            }
                        }
                        *k++ = char16_t(merkki.unicode());
                        std::fill(k, reinterpret_cast<char16_t*>(rivirivi.data()) + l, u' ');
                    }
                    jatka = lisaa(rivirivi);
                }
            });
        if (!jatka) return;
        const TilinSaldot& s = t.saldot;
        const QStringList luvut{SentitTekstina(s.alkusaldo), SentitTekstina(s.kuunDebet), SentitTekstina(s.kuunKredit),
                                SentitTekstina(s.kuunSaldo), SentitTekstina(s.loppusaldo)};
        const QStringList yhteenveto =
            leike ? QStringList{TaytaTaiLeikkaa(Viisi(l, tiliOtsikot), l), TaytaTaiLeikkaa(Viisi(l, luvut), l), QString(),
                                QString()}
                  : QStringList{tyhja, TaytaTaiLeikkaa(Viisi(l, tiliOtsikot), l), TaytaTaiLeikkaa(Viisi(l, luvut), l),
                                tyhja};
        for (const QString& r : yhteenveto)
            if (!lisaa(r)) return;
        summat.Lisaa(s);
    }

    const QString otsikot = Viisi(l, {KielellePap(QStringLiteral("ALKUSALDO")), KielellePap(QStringLiteral("KUUN DEBET")),
                                      KielellePap(QStringLiteral("KUUN KREDIT")),
                                      KielellePap(QStringLiteral("KUUN L-SALDO")),
                                      KielellePap(QStringLiteral("LOPPUSALDO"))});
    auto nimio = [&](const QString& s) { return Oikealle(s.left(a), a); };
    const QString debet = nimio(KielellePap(QStringLiteral("Debet yhteensä:"))) +
                          Oikealle(SentitTekstina(summat.alkuDebet), kKentta) +
                          Oikealle(SentitTekstina(summat.kuunDebet), kKentta) +
                          Oikealle(SentitTekstina(summat.saldoDebet), 2 * kKentta) +
                          Oikealle(SentitTekstina(summat.loppuDebet), kKentta);
    const QString kredit = nimio(KielellePap(QStringLiteral("Kredit yhteensä:"))) +
                           Oikealle(SentitTekstina(-summat.alkuKredit), kKentta) +
                           Oikealle(SentitTekstina(-summat.kuunKredit), 2 * kKentta) +
                           Oikealle(SentitTekstina(-summat.saldoKredit), kKentta) +
                           Oikealle(SentitTekstina(-summat.loppuKredit), kKentta);
    const QStringList loppu = leike ? QStringList{QString(), otsikot, debet, kredit}
                                    : QStringList{tyhja, TaytaTaiLeikkaa(otsikot, l), pad(debet), pad(kredit)};
    for (const QString& r : loppu)
        if (!lisaa(r)) return;
}

bool TulostaPaakirjaLevylle(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, const QString& polku)
{
    return Suojaa(44, QString(), QStringLiteral("TulostaPaakirjaLevylle"), [&] {
        Tekstikirjoittaja tiedosto(polku);
        PaakirjanTekstirivit(istunto, sarakkeet, false, [&](const QString& r) {
            tiedosto.Rivi(r);
            return true;
        });
        tiedosto.Valmis();
    });
}

bool TulostaPaakirjaRuudulle(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet)
{
    bool ok = false;
    Suojaa(51, QString(), QStringLiteral("TulostaPaakirjaRuudulle"), [&] {
        ok = se_RuudulleTiedostona(
            [&](const QString& polku) { return TulostaPaakirjaLevylle(istunto, sarakkeet, polku); });
    });
    return ok;
}

bool TulostaPaakirjaLeikeTasa(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet)
{
    bool ok = false;
    Suojaa(43, QString(), QStringLiteral("TulostaPaakirjaLeikeTasa"), [&] {
        Leikerakentaja leike;
        PaakirjanTekstirivit(istunto, sarakkeet, true, [&](const QString& r) { return leike.Lisaa(r); });
        ok = leike.Leikepoydalle();
    });
    return ok;
}
