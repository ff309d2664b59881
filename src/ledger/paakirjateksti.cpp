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
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int kKentta = 15;   // one amount field of the listing
constexpr int kSummat = 75;   // the five amount fields
constexpr size_t kEdella = 8;  // how many listed rows ahead a text is fetched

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

// A row's place under an account, in the 64 bits the account's list of
// rows keeps: where its text starts in the buffer and how long it is, or
// for a row kept wide its index in the wide rows; and whether its sign
// under the account is "-".
struct Viite {
    static constexpr quint64 kLeveaPituus = 0xFFFF;  // the length field of a wide row
    quint64 arvo = 0;

    static Viite Tekstissa(size_t alku, size_t pituus) { return {(quint64(alku) << 17) | (quint64(pituus) << 1)}; }
    static Viite Levea(size_t indeksi) { return {(quint64(indeksi) << 17) | (kLeveaPituus << 1)}; }
    qint64 Miinus(bool miinus) const { return qint64(arvo | (miinus ? 1 : 0)); }
    bool OnMiinus() const { return arvo & 1; }
    bool OnLevea() const { return Pituus() == kLeveaPituus; }
    size_t Alku() const { return size_t(arvo >> 17); }
    size_t Pituus() const { return size_t((arvo >> 1) & kLeveaPituus); }
};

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
    // once, however many accounts list it; the accounts take references to
    // the texts (see Viite), so the listing reads each text straight from
    // where it lies.
    Tietokanta& db = istunto.db();
    const QStringList saldoSarakkeet =
        PaakirjanSaldoSarakkeet(db, istunto.PvkTaulu(), istunto.DebetKentta(), istunto.KreditKentta());
    // The rows' texts one after another in one buffer, a byte a character
    // (Latin-1, which every account, date and amount is and Finnish text
    // nearly always). A row with a character beyond Latin-1 keeps its text
    // in `leveat` and nothing here. So a million rows take some hundred
    // megabytes, not twice that, in large pages and without being copied as
    // they grow.
    SuuriPuskuri tekstit(size_t(64) << 20);
    std::vector<QString> leveat;
    QString rivi;  // the row being made, one buffer for all
    const std::array<int, 11> leveydet = PvkTekstiLeveydet(sarakkeet);
    // Accounts by their key, each with its group of references.
    std::unordered_map<std::string, size_t, TiliAvaimenTiiviste, std::equal_to<>> ryhmanPaikka;
    std::vector<std::pair<std::string, std::vector<qint64>>> ryhmat;
    // The account of the last row on each side is asked first: a bank or
    // cash account stands on row after row.
    struct Viimeinen {
        std::string avain;
        size_t paikka = 0;
    } viimeiset[2];
    auto lisaaRyhmaan = [&](int puoli, std::string_view avain, qint64 viite) {
        Viimeinen& v = viimeiset[puoli];
        if (v.avain.empty() || v.avain != avain) {
            auto p = ryhmanPaikka.find(avain);
            if (p == ryhmanPaikka.end()) {
                p = ryhmanPaikka.emplace(std::string(avain), ryhmat.size()).first;
                ryhmat.emplace_back(std::string(avain), std::vector<qint64>());
            }
            v.avain.assign(avain);
            v.paikka = p->second;
        }
        ryhmat[v.paikka].second.push_back(viite);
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
            const size_t alku = tekstit.Koko();
            char* kohde = tekstit.Lisaa(size_t(rivi.size()));
            const char16_t* lahde = reinterpret_cast<const char16_t*>(rivi.utf16());
            char16_t kaikki = 0;
            for (qsizetype i = 0; i < rivi.size(); ++i) {
                kaikki |= lahde[i];
                kohde[i] = char(lahde[i]);
            }
            Viite paikka = kaikki > 0xFF || rivi.size() >= qsizetype(Viite::kLeveaPituus)
                               ? Viite::Levea(leveat.size())
                               : Viite::Tekstissa(alku, size_t(rivi.size()));
            if (paikka.OnLevea()) {
                tekstit.Lyhenna(alku);
                leveat.push_back(rivi);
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
            if (!debet.empty()) lisaaRyhmaan(0, debet, paikka.Miinus(!plus(debet, true)));
            if (!kredit.empty() && kredit != debet) lisaaRyhmaan(1, kredit, paikka.Miinus(!plus(kredit, false)));
        }
    }
    QHash<QString, std::vector<qint64>> tileittain;
    tileittain.reserve(qsizetype(ryhmat.size()));
    for (auto& [avain, viitteet] : ryhmat)
        tileittain.insert(QString::fromUtf8(avain.data(), qsizetype(avain.size())), std::move(viitteet));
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
        const size_t n = t.rivit.size();
        for (size_t j = 0; j < n; ++j) {
            const Viite viite{quint64(t.rivit[j])};
            // The texts are taken in the account's order, scattered over the
            // journal's: the ones a few listings ahead are asked for early so
            // that a long journal costs no more per row than a short one.
            if (j + kEdella < n) {
                const Viite tuleva{quint64(t.rivit[j + kEdella])};
                if (!tuleva.OnLevea()) {
                    const char* p = tekstit.Data() + tuleva.Alku();
                    for (size_t b = 0; b < tuleva.Pituus(); b += 64) __builtin_prefetch(p + b);
                }
            }
            rivirivi.resize(0);
            if (viite.OnLevea())
                rivirivi += leveat[viite.Alku()];
            else
                rivirivi += QLatin1StringView(tekstit.Data() + viite.Alku(), qsizetype(viite.Pituus()));
            rivirivi += viite.OnMiinus() ? QLatin1Char('-') : QLatin1Char('+');
            rivirivi.resize(l, QLatin1Char(' '));
            if (!lisaa(rivirivi)) return;
        }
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
