#include "ledger/paakirjateksti.h"
#include "ledger/pakatuttilirivit.h"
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

#include <QFileInfo>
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

}  // namespace

int PaakirjanRivinPituus(const PvkSarakkeet& sarakkeet)
{
    return std::max(PvkRivinPituus(sarakkeet), kSummat);
}

PaakirjanLahde PaakirjanLahdeIstunnosta(Kirjanpitoistunto& istunto)
{
    return {istunto.PvkTaulu(), istunto.DebetKentta(), istunto.KreditKentta(), istunto.Polku()};
}

void PaakirjanTekstirivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, bool leike,
                          const std::function<bool(const QString&)>& lisaa)
{
    PaakirjanTekstirivit(istunto.db(), PaakirjanLahdeIstunnosta(istunto), sarakkeet, leike, lisaa);
}

void PaakirjanTekstirivit(Tietokanta& db, const PaakirjanLahde& lahde, const PvkSarakkeet& sarakkeet, bool leike,
                          const std::function<bool(const QString&)>& lisaa)
{
    const int l = PaakirjanRivinPituus(sarakkeet);
    const int a = l - kSummat;
    // The journal is read once in its stored order and each row's text made
    // once, however many accounts list it; each account keeps its own copy
    // of the text, packed, in its group of rows, so the listing reads each
    // account's rows one after another rather than from all over the
    // journal.
    const QStringList saldoSarakkeet = PaakirjanSaldoSarakkeet(db, lahde.taulu, lahde.debet, lahde.kredit);
    // Each account's rows packed one after another in blocks of their own;
    // a row of a hundred characters takes some forty bytes under each of its
    // accounts, within the store's memory budget.
    PakatutTilirivit tilienRivit(l, QFileInfo(db.Polku()).absolutePath());
    QString rivi;  // the row being made, one buffer for all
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
        tilienRivit.Lisaa(v.paikka, t, miinus);
    };
    {
        QStringList kentat;
        for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
        Lukija r(db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                         .arg(Lainaa(kRivijarjestys), kentat.join(QLatin1Char(',')), Lainaa(lahde.taulu)));
        std::string varaD, varaK, varaA;
        while (r.Seuraava()) {
            rivi.resize(0);
            if (!LisaaTositeriviRuudulle(rivi, sarakkeet, leveydet, r, 1)) rivi.resize(0);
            const std::string_view t = tilienRivit.Pakkaa(rivi);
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
    QHash<QString, size_t> ryhmat;
    ryhmat.reserve(qsizetype(ryhmienAvaimet.size()));
    for (size_t i = 0; i < ryhmienAvaimet.size(); ++i)
        ryhmat.insert(QString::fromUtf8(ryhmienAvaimet[i].data(), qsizetype(ryhmienAvaimet[i].size())), i);
    const auto tilit = PaakirjanTilitRyhmista(db, saldoSarakkeet, ryhmat);
    const QString pvkNimi = PvkNayttonimi(lahde.taulu);
    const QString yritys = gYrityksenNimi + QStringLiteral(" - ") + pvkNimi;
    const QString tietokanta = QStringLiteral("Tietokanta = ") + lahde.polku;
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
    for (const PaakirjanTili& t : tilit) {
        if (!lisaa(pad(t.numero + QStringLiteral("  ") + t.nimi))) return;
        if (t.ryhma && !tilienRivit.Pura(*t.ryhma, lisaa)) return;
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

RuudunKirjoittaja PaakirjaTasaKirjoittaja(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet)
{
    const PaakirjanLahde lahde = PaakirjanLahdeIstunnosta(istunto);
    return [lahde, sarakkeet](Tietokanta& db, const Ruuturivi& lisaa) {
        PaakirjanTekstirivit(db, lahde, sarakkeet, false, lisaa);
        return true;
    };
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
        ok = se_RuudulleTaustalla(istunto.db().Polku(), PaakirjaTasaKirjoittaja(istunto, sarakkeet),
                                  {44, QString(), QStringLiteral("TulostaPaakirjaLevylle")});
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
