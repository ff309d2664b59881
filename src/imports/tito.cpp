#include "imports/tito.h"

#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/merkistot.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/system/koodisivu.h"

#include <QDate>

namespace {

constexpr int kTitoRivi = 188;

// Characters a..b of the line (1-based, inclusive; shorter past its end).
QString kentta(const QString& rivi, int a, int b) { return rivi.mid(a - 1, b - a + 1); }

bool numeroita(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// yymmdd as "d.m.yyyy"; a year above "80" is 19yy, others 20yy. None when
// the text is not a date.
std::optional<QString> paivays(const QString& yymmdd)
{
    if (yymmdd.size() != 6 || !numeroita(yymmdd)) return std::nullopt;
    const QString yy = yymmdd.left(2);
    const int vuosi = (yy > QStringLiteral("80") ? 1900 : 2000) + yy.toInt();
    const QDate d(vuosi, yymmdd.mid(2, 2).toInt(), yymmdd.mid(4, 2).toInt());
    if (!d.isValid()) return std::nullopt;
    return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
}

QString leikkaa(const QString& s, int koko)
{
    const QString t = s.trimmed();
    return koko > 0 ? t.left(koko).trimmed() : t;
}

// A line as the reader takes it: decoded, and everything before its first
// "T" dropped. A UTF-8 file is read as UTF-8 whatever the option says; the
// DOS option then only fixes the line at 188 characters.
QString purettu(QByteArray b, bool dos, const TunnistettuKoodaus& koodaus)
{
    QString s;
    if (koodaus.utf8) {
        s = QString::fromUtf8(b);
        s = dos ? s.left(kTitoRivi).leftJustified(kTitoRivi, QLatin1Char(' ')) : fe_Skandit7bitista(s);
    } else if (dos) {
        b = b.left(kTitoRivi).leftJustified(kTitoRivi, ' ');
        s = Pura(b, Koodisivu::Dos850);
    } else {
        s = fe_Skandit7bitista(Pura(b, Koodisivu::Windows1252));
    }
    const qsizetype t = s.indexOf(QLatin1Char('T'));
    return t > 0 ? s.mid(t) : s;
}

// A voucher number as the reader knows it: a fixed number, the number of
// an earlier row of the batch + lisa, or (in an empty journal, before any
// row) the untyped numbering's next + lisa.
struct Nro {
    enum Pohja { Kiintea, Rivi, Alku } pohja = Kiintea;
    qsizetype rivi = -1;
    qint64 lisa = 0;
    Nro plus(qint64 k) const { return {pohja, rivi, lisa + k}; }
};

}  // namespace

bool OnkoTitoPankkitili(const std::vector<TitoPankkitili>& tilit, const QString& konetili)
{
    for (const TitoPankkitili& p : tilit) {
        if (p.pankkitili.isEmpty()) continue;
        QString tili = p.pankkitili;
        if (fe_konetili(tili) == konetili) return true;
    }
    return false;
}

QString TitoSeliteKentta(const std::vector<TitoSelite>& selitteet, const QString& koodi, const QString& kentta)
{
    for (const TitoSelite& s : selitteet) {
        if (s.koodi.isEmpty() || s.koodi != koodi) continue;
        if (kentta == QStringLiteral("selite1")) return s.selite1;
        if (kentta == QStringLiteral("selite2")) return s.selite2;
        if (kentta == QStringLiteral("laji")) return s.laji;
        if (kentta == QStringLiteral("tili")) return s.tili;
        return QString();
    }
    return QString();
}

int TitoEnsimmainenKuukausi(const QByteArray& tavut)
{
    for (const QByteArray& b : TiedostonRivit(tavut.mid(TunnistaKoodaus(tavut).merkki))) {
        if (!b.startsWith("T10")) continue;
        const int kk = b.mid(32, 2).toInt();
        return kk >= 1 && kk <= 12 ? kk : 0;
    }
    return 0;
}

TitoTulos LueTito(const QByteArray& tavut, const QString& polku, const TitoValinnat& v, const TitoLahto& lahto,
                  const std::vector<TitoPankkitili>& pankit, const std::vector<TitoSelite>& selitteet,
                  const TitoKysyja& kysy, int* vaihe)
{
    int ohi = 0;
    int& paikka = vaihe ? *vaihe : ohi;
    using N = TitoValinnat::Numerointi;
    using P = TitoValinnat::Pankkitili;
    using T = TitoValinnat::Tuntematon;
    TitoLuku tulos;
    Tuontiera& era = tulos.era;
    era.lahde = QStringLiteral("TITO");
    era.polku = polku;
    era.syy = QStringLiteral("tito");
    tulos.pankit = pankit;
    std::vector<TitoPankkitili> istunnonTilit;  // typed for a full table: this import only

    const QString tahdet = QStringLiteral("****");
    Nro nykyinen = lahto.tositenumero ? Nro{Nro::Kiintea, -1, *lahto.tositenumero} : Nro{Nro::Alku, -1, -1};
    qsizetype alkuRivi = -1;  // the row that resolved the Alku base, and its lisa
    qint64 alkuLisa = 0;
    QString laji = lahto.laji, edellinenLaji;

    auto numeroi = [&](TuontiRivi& t, const Nro& n) {
        switch (n.pohja) {
        case Nro::Kiintea:
            t.saanto = NumeroSaanto::Kiintea;
            t.rivi[kTositenumero] = n.lisa;
            break;
        case Nro::Rivi:
            t.saanto = NumeroSaanto::RiviPlus;
            t.rivista = n.rivi;
            t.k = long(n.lisa);
            break;
        case Nro::Alku:
            if (alkuRivi >= 0) {
                t.saanto = NumeroSaanto::RiviPlus;
                t.rivista = alkuRivi;
                t.k = long(n.lisa - alkuLisa);
            } else {
                t.saanto = NumeroSaanto::Lajille;
                t.laji = QString();
                t.k = long(n.lisa);
                alkuRivi = qsizetype(era.rivit.size());
                alkuLisa = n.lisa;
            }
            break;
        }
    };
    // The number TosnoLajille gives the type at the end of the rows so far.
    auto lajille = [&](TuontiRivi& t, const QString& l) {
        t.saanto = NumeroSaanto::Lajille;
        t.laji = l;
        t.k = 0;
    };
    auto lisaa = [&](TuontiRivi t) { era.rivit.push_back(std::move(t)); };

    bool hyvaksytty = false, uusiNumero = true, vikaTapahtuma = false, vikaT10Otettu = false, muunna = false;
    QString pankki, selvatili, ibanTeksti, saldo, vikaPaiva;
    qint64 panot = 0, otot = 0;
    bool saldoOdottaa = false;

    auto sentit = [&](qint64 s) {
        double x = double(s) / 100.0;
        if (muunna) x = v.euroKausi ? x / v.euroKerroin : x * v.euroKerroin;
        return KaksDes(x);
    };

    const TunnistettuKoodaus koodaus = TunnistaKoodaus(tavut);
    const std::vector<QByteArray> rivit = TiedostonRivit(tavut.mid(koodaus.merkki));
    era.rivit.reserve(rivit.size());
    // A statement's transactions mostly share their booking day.
    QString edellinenYymmdd;
    std::optional<QString> edellinenPvm;
    const auto paivaysKerran = [&](const QString& yymmdd) {
        if (yymmdd != edellinenYymmdd || edellinenYymmdd.isNull()) {
            edellinenYymmdd = yymmdd;
            edellinenPvm = paivays(yymmdd);
        }
        return edellinenPvm;
    };
    for (size_t i = 0; i < rivit.size(); ++i) {
        const qint64 nro = qint64(i) + 1;
        const QString rivi = purettu(rivit[i], v.dos, koodaus);
        const QString tietue = rivi.left(3);

        if (tietue == QStringLiteral("T00") || tietue == QStringLiteral("T03")) {
            paikka = 10;
            const QString konetili = kentta(rivi, 10, 23);
            if (konetili.size() != 14 || !numeroita(konetili))
                return TuontiVirhe{polku, nro, QStringLiteral("tiliotteen tilinumero ei ole 14 numeroa")};
            selvatili = NormTili(konetili);
            if (saldoOdottaa) tulos.saldot << saldo;
            saldo.clear();
            saldoOdottaa = false;
            ibanTeksti = fe_IBAN(konetili, 1);

            std::optional<QString> kirjoitettu;
            if (v.tuntematon == T::Tuo || OnkoTitoPankkitili(tulos.pankit, konetili) ||
                OnkoTitoPankkitili(istunnonTilit, konetili)) {
                hyvaksytty = true;
            } else if (v.tuntematon == T::Ohita || !kysy) {
                hyvaksytty = false;
            } else {
                paikka = 11;
                kirjoitettu = kysy(konetili, selvatili);
                hyvaksytty = kirjoitettu.has_value();
                if (kirjoitettu && !kirjoitettu->trimmed().isEmpty()) {
                    const TitoPankkitili uusi{selvatili, kirjoitettu->trimmed()};
                    auto tyhja = std::find_if(tulos.pankit.begin(), tulos.pankit.end(),
                                              [](const TitoPankkitili& p) { return p.pankkitili.isEmpty(); });
                    if (tyhja != tulos.pankit.end()) {
                        *tyhja = uusi;
                        tulos.pankitMuuttuivat = true;
                    } else if (tulos.pankit.size() < size_t(kTitoPankkeja)) {
                        tulos.pankit.push_back(uusi);
                        tulos.pankitMuuttuivat = true;
                    } else {
                        istunnonTilit.push_back(uusi);
                        tulos.tallentamatta << selvatili;
                    }
                }
            }
            paikka = 12;
            pankki = TitoPankinKpTili(tulos.pankit, konetili);
            if (pankki == QStringLiteral("?pt?")) pankki = TitoPankinKpTili(istunnonTilit, konetili);

            const bool eur = kentta(rivi, 97, 99) == QStringLiteral("EUR");
            muunna = v.euroKausi ? !eur : eur;
            const qint64 tiliote = qint64(fe_yleisval(kentta(rivi, 24, 26)));
            panot = otot = 0;
            paikka = 13;
            if (v.numerointi == N::Tiliote) {
                if (uusiNumero) {
                    uusiNumero = false;
                    nykyinen = nykyinen.plus(1);
                }
            } else if (v.numerointi == N::TiliotteenNumero) {
                nykyinen = Nro{Nro::Kiintea, -1, tiliote};
            }
        } else if (tietue == QStringLiteral("T10")) {
            if (!hyvaksytty) continue;
            paikka = 14;
            const QString taso = kentta(rivi, 188, 188);
            const bool erittely = !(taso.trimmed().isEmpty() || taso == QStringLiteral("0"));
            if ((v.kuukausi && kentta(rivi, 33, 34) != *v.kuukausi) || (!v.erittelyt && erittely) ||
                taso == QStringLiteral("2")) {
                vikaT10Otettu = false;
                continue;
            }
            paikka = 15;
            const std::optional<QString> pvm = paivaysKerran(kentta(rivi, 31, 36));
            if (!pvm) return TuontiVirhe{polku, nro, QStringLiteral("kirjauspäivä ei ole päivämäärä")};
            const QString summa = kentta(rivi, 89, 106);
            if (!numeroita(summa)) return TuontiVirhe{polku, nro, QStringLiteral("rahamäärä ei ole numeroita")};
            if (!SentitMahtuvat(summa))
                return TuontiVirhe{polku, nro, QStringLiteral("rahamäärä %1 senttiä on liian suuri").arg(summa)};
            vikaT10Otettu = true;
            uusiNumero = true;

            const bool erittelyTapahtumanJalkeen = erittely && vikaTapahtuma && !era.rivit.empty();
            if (erittelyTapahtumanJalkeen && v.pankkitili == P::Riville) {
                PvkRivi& r = era.rivit.back().rivi;
                if (r[kDebet].toString() == pankki) r[kKredit] = tahdet;
                else r[kDebet] = tahdet;
            }
            paikka = 16;
            edellinenLaji = laji;
            const QString koodi = kentta(rivi, 50, 52).trimmed();
            // The explanation of the code, as TitoSeliteKentta finds it.
            const TitoSelite* selite = nullptr;
            for (const TitoSelite& e : selitteet)
                if (!e.koodi.isEmpty() && e.koodi == koodi) {
                    selite = &e;
                    break;
                }
            laji = selite ? selite->laji : QString();

            TuontiRivi t;
            t.lahdeRivi = nro;
            const bool ylikirjoita = erittelyTapahtumanJalkeen && v.pankkitili != P::Riville;
            if (ylikirjoita) {
                t = era.rivit.back();
                era.rivit.pop_back();
                t.lahdeRivi = nro;
            } else {
                const bool tasolla = taso == QStringLiteral("1") || taso == QStringLiteral("2");
                if (!tasolla && v.numerointi == N::JokaTapahtuma) {
                    if (laji != edellinenLaji) {
                        lajille(t, laji);
                        nykyinen = Nro{Nro::Rivi, qsizetype(era.rivit.size()), 0};
                    } else {
                        nykyinen = nykyinen.plus(1);
                        numeroi(t, nykyinen);
                    }
                } else {
                    numeroi(t, nykyinen);
                }
            }
            paikka = 17;
            PvkRivi& r = t.rivi;
            r[kPaivamaara] = *pvm;
            vikaPaiva = *pvm;
            QString s1 = selite ? selite->selite1 : QString();
            if (s1.isEmpty()) s1 = kentta(rivi, 109, 143).trimmed();
            QString s2 = selite ? selite->selite2 : QString();
            if (s2.isEmpty()) s2 = kentta(rivi, 53, 87).trimmed();
            r[kSelite1] = leikkaa(s1, v.selite1Koko);
            r[kSelite2] = leikkaa(s2, v.selite2Koko);
            r[kTositelaji] = laji;
            QString vasta = selite ? selite->tili : QString();
            if (vasta.isEmpty()) vasta = QStringLiteral("????");

            const bool otto = kentta(rivi, 88, 88) == QStringLiteral("-");
            const QString pankkipuoli = (!erittely && v.pankkitili == P::Riville) ? pankki : tahdet;
            r[kDebet] = otto ? vasta : pankkipuoli;
            r[kKredit] = otto ? pankkipuoli : vasta;
            const qint64 s = summa.toLongLong();
            (otto ? otot : panot) += s;
            r[kSumma] = sentit(s);
            lisaa(std::move(t));
            vikaTapahtuma = !erittely;
            paikka = 18;
        } else if (tietue == QStringLiteral("T11")) {
            paikka = 19;
            if (!hyvaksytty || !vikaT10Otettu || era.rivit.empty()) {
                paikka = 20;
                continue;
            }
            PvkRivi& r = era.rivit.back().rivi;
            const QString tyyppi = kentta(rivi, 7, 8);
            if (tyyppi == QStringLiteral("00")) {
                const QString viesti = kentta(rivi, 9, 43).trimmed();
                if (!viesti.isEmpty()) r[kSelite2] = leikkaa(viesti, v.selite2Koko);
            } else if (tyyppi == QStringLiteral("02")) {
                const QString lasku = kentta(rivi, 20, 34).trimmed();
                if (!lasku.isEmpty()) r[kLaskunnumero] = v.laskuKoko > 0 ? lasku.right(v.laskuKoko) : lasku;
            } else {
                paikka = 20;
                continue;
            }
            r[kTositelaji] = laji;
            paikka = 20;
        } else if (tietue == QStringLiteral("T40")) {
            const QString s = kentta(rivi, 13, 31);
            const double arvo = fe_yleisval(s.mid(1)) / 100.0 * (s.startsWith(QLatin1Char('-')) ? -1 : 1);
            saldo = QStringLiteral("Saldo ") + ibanTeksti + QLatin1Char(' ') + kentta(rivi, 11, 12) + QLatin1Char('.') +
                    kentta(rivi, 9, 10) + QStringLiteral(".20") + kentta(rivi, 7, 8) + QStringLiteral(": ") +
                    fe_RahamaaraMuotoiltuna(KaksDes(arvo), 2).trimmed();
            saldoOdottaa = true;
        } else if (tietue == QStringLiteral("T50")) {
            if (panot == 0 && otot == 0) continue;
            paikka = 21;
            if (v.pankkitili == P::Riville) {
                panot = otot = 0;
                continue;
            }
            const std::optional<QString> pvm = paivays(kentta(rivi, 8, 13));
            const QString p = kentta(rivi, 23, 40), o = kentta(rivi, 50, 67);
            if (!pvm) return TuontiVirhe{polku, nro, QStringLiteral("summatietueen päivä ei ole päivämäärä")};
            if (!numeroita(p) || !numeroita(o)) return TuontiVirhe{polku, nro, QStringLiteral("summatietueen summa ei ole numeroita")};
            if (!SentitMahtuvat(p) || !SentitMahtuvat(o))
                return TuontiVirhe{polku, nro, QStringLiteral("summatietueen summa on liian suuri")};
            auto rivi_ = [&](const QString& s1, const QString& s2, qint64 maara, bool pankkiDebet) {
                TuontiRivi t;
                t.lahdeRivi = nro;
                t.rivi[kPaivamaara] = *pvm;
                t.rivi[kSelite1] = leikkaa(s1, v.selite1Koko);
                t.rivi[kSelite2] = leikkaa(s2, v.selite2Koko);
                t.rivi[kTositelaji] = laji;
                t.rivi[kDebet] = pankkiDebet ? pankki : tahdet;
                t.rivi[kKredit] = pankkiDebet ? tahdet : pankki;
                t.rivi[kSumma] = sentit(maara < 0 ? -maara : maara);
                return t;
            };
            const qint64 ps = p.toLongLong(), os = o.toLongLong();
            if (v.pankkitili == P::OtotPanot) {
                if (panot != 0) {
                    TuontiRivi t = rivi_(QStringLiteral("Panot yhteensä"), selvatili, ps, ps > 0);
                    if (v.numerointi == N::JokaTapahtuma) lajille(t, laji);
                    else numeroi(t, nykyinen);
                    lisaa(std::move(t));
                }
                if (otot != 0) {
                    paikka = 22;
                    // Withdrawals are digits only, so never below zero: the bank is credited.
                    TuontiRivi t = rivi_(QStringLiteral("Otot yhteensä"), selvatili, os, false);
                    numeroi(t, nykyinen);
                    lisaa(std::move(t));
                }
            } else {
                paikka = 23;
                const qint64 netto = ps - os;
                TuontiRivi t = rivi_(selvatili, QString(), netto, netto > 0);
                numeroi(t, nykyinen);
                lisaa(std::move(t));
            }
            panot = otot = 0;
        }
    }
    paikka = 24;
    if (saldoOdottaa) tulos.saldot << saldo;
    if (v.numerointi == N::TiliotteenNumero) {
        TuontiRivi t;
        t.lahdeRivi = qint64(rivit.size());
        lajille(t, QString());
        t.rivi[kPaivamaara] = vikaPaiva.isEmpty() ? QVariant() : QVariant(vikaPaiva);
        lisaa(std::move(t));
    }
    return tulos;
}

int SumeaTito(const uint8_t* data, size_t koko)
{
    const QByteArray b(reinterpret_cast<const char*>(data), qsizetype(koko));
    const std::vector<TitoPankkitili> pankit{{QStringLiteral("123456-785"), QStringLiteral("1910")}};
    const std::vector<TitoSelite> selitteet = TitoOletusSelitteet();
    const TitoKysyja kysy = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("1920")); };
    TitoValinnat v;
    for (int kierros = 0; kierros < 3; ++kierros) {
        v.dos = kierros != 1;
        v.erittelyt = kierros > 0;
        v.numerointi = TitoValinnat::Numerointi(kierros);
        v.pankkitili = TitoValinnat::Pankkitili(kierros);
        v.tuntematon = kierros == 2 ? TitoValinnat::Tuntematon::Kysy : TitoValinnat::Tuntematon::Tuo;
        v.euroKausi = kierros != 1;
        (void)LueTito(b, QStringLiteral("sumea.tito"), v, kierros == 2 ? TitoLahto{} : TitoLahto{12, QStringLiteral("M")},
                      pankit, selitteet, kysy);
    }
    return 0;
}
