#include "imports/ktl.h"

#include "common/luvut.h"
#include "common/merkistot.h"
#include "common/tekstit.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/system/koodisivu.h"

namespace {

// Characters a..b of the line (1-based, inclusive; shorter past its end).
QString kentta(const QString& rivi, int a, int b) { return rivi.mid(a - 1, b - a + 1); }

bool numeroita(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// yymmdd from position `a` as "d.m.20yy".
QString paivays(const QString& rivi, int a)
{
    return fe_PoistaEtunollat(kentta(rivi, a + 4, a + 5)) + QLatin1Char('.') + fe_PoistaEtunollat(kentta(rivi, a + 2, a + 3)) +
           QStringLiteral(".20") + kentta(rivi, a, a + 1);
}

QString laskunnumero(const QString& viite, const KtlValinnat& v)
{
    QString pohja;
    const int n = int(viite.size());
    switch (v.lasku) {
    case KtlValinnat::Lasku::Ei: break;
    case KtlValinnat::Lasku::Koko: pohja = viite; break;
    case KtlValinnat::Lasku::IlmanTarkistetta: pohja = viite.left(n - 1); break;
    case KtlValinnat::Lasku::Lopusta: {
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

Lukutulos LueKtl(const QByteArray& tavut, const QString& polku, const KtlValinnat& v, const KtlPankkitilit& tilit)
{
    Tuontiera era;
    era.lahde = QStringLiteral("KTL");
    era.polku = polku;
    era.syy = QStringLiteral("tito");
    const QString laji = v.tositelaji.trimmed();

    long numero = 0;   // offset from the first number the type's numbering gives
    bool ensimmainen = true;
    auto lisaa = [&](PvkRivi r, qint64 lahde) {
        TuontiRivi t;
        t.lahdeRivi = lahde;
        t.rivi = std::move(r);
        t.laji = laji;
        t.loppuun = true;
        t.k = numero;
        t.saanto = ensimmainen ? NumeroSaanto::Lajille : NumeroSaanto::EnsimmainenPlus;
        ensimmainen = false;
        era.rivit.push_back(std::move(t));
    };

    struct Era {
        bool paalla = false;
        qint64 maksuja = 0, maksutSentit = 0, oikaisuja = 0, oikaisutSentit = 0;
        QString pankki, selvatili, paivamaara;
    } e;

    // A UTF-8 byte-order mark is skipped, so the first batch header is read;
    // a UTF-8 file is read as UTF-8.
    const TunnistettuKoodaus koodaus = TunnistaKoodaus(tavut);
    const std::vector<QByteArray> rivit = TiedostonRivit(tavut.mid(koodaus.merkki));
    era.rivit.reserve(rivit.size());
    for (size_t i = 0; i < rivit.size(); ++i) {
        const qint64 nro = qint64(i) + 1;
        QString rivi = PuraKoodauksella(rivit[i], koodaus, Koodisivu::Windows1252);
        if (rivi.startsWith(QStringLiteral("ÿþ"))) rivi = rivi.mid(2);
        if (rivi.isEmpty()) continue;
        const QChar laji1 = rivi[0];
        if (laji1 == QLatin1Char('0')) {
            e = Era{};
            e.paalla = true;
            if (v.omistaja && kentta(rivi, 24, 32).trimmed().toLower() != v.omistaja->trimmed().toLower()) {
                e.paalla = false;
                continue;
            }
            if (v.valittaja && kentta(rivi, 14, 22).trimmed().toLower() != v.valittaja->trimmed().toLower())
                e.paalla = false;
        } else if (laji1 == QLatin1Char('3') || laji1 == QLatin1Char('5') || laji1 == QLatin1Char('7')) {
            if (!e.paalla) continue;
            if (rivi.size() < 88) return TuontiVirhe{polku, nro, QStringLiteral("suoritustietue on lyhyempi kuin 88 merkkiä")};
            if (!numeroita(kentta(rivi, 16, 27))) return TuontiVirhe{polku, nro, QStringLiteral("päivämäärä ei ole numeroita")};
            if (!numeroita(kentta(rivi, 78, 87))) return TuontiVirhe{polku, nro, QStringLiteral("summa ei ole numeroita")};
            QString konetili = kentta(rivi, 2, 15);
            const QString kirjanpito = tilit.kirjanpidonTili ? tilit.kirjanpidonTili(konetili) : QStringLiteral("?pt?");
            const QString selva = fe_selvatili(konetili);
            if (v.vainMaaritetyt && !(tilit.maaritetty && tilit.maaritetty(selva, kirjanpito))) continue;
            if (v.kuukausi) {
                QString kk = v.kuukausi->trimmed();
                if (kk.size() == 1) kk.prepend(QLatin1Char('0'));
                if (kk != (v.maksupaiva ? kentta(rivi, 24, 25) : kentta(rivi, 18, 19))) continue;
            }
            if (v.viite && kentta(rivi, 43 + v.viite->first, 42 + v.viite->first + int(v.viite->second.size())) !=
                               v.viite->second)
                continue;

            const QString pankki = v.valitili ? *v.valitili : kirjanpito;
            const QString paivamaara = v.maksupaiva ? paivays(rivi, 22) : paivays(rivi, 16);
            const QString viite = fe_PoistaEtunollat(kentta(rivi, 44, 63));
            QString maksaja = kentta(rivi, 64, 75).trimmed();
            if (v.seitsemanBittia) maksaja = fe_7bitToAnsi(maksaja);
            maksaja = fe_IsotAlkukirjaimet(maksaja);
            const qint64 sentit = kentta(rivi, 78, 85).toLongLong() * 100 + kentta(rivi, 86, 87).toLongLong();
            const bool oikaisu = kentta(rivi, 88, 88) == QStringLiteral("1");

            PvkRivi r;
            r[kPaivamaara] = paivamaara;
            r[kTositelaji] = laji;
            r[kKustannuspaikka] = v.kustannuspaikka.trimmed();
            r[kLaskunnumero] = laskunnumero(viite, v);
            r[kSelite1] = maksaja;
            r[kSelite2] = viite;
            const QString puoli = v.omaTosno ? pankki : QStringLiteral("****");
            r[kDebet] = oikaisu ? v.tuottotili : puoli;
            r[kKredit] = oikaisu ? puoli : v.tuottotili;
            r[kSumma] = double(sentit) / 100.0;
            lisaa(r, nro);
            if (oikaisu) {
                ++e.oikaisuja;
                e.oikaisutSentit += sentit;
            } else {
                ++e.maksuja;
                e.maksutSentit += sentit;
            }
            e.pankki = pankki;
            e.selvatili = selva;
            e.paivamaara = paivamaara;
            if (v.omaTosno) ++numero;
        } else if (laji1 == QLatin1Char('9')) {
            if (v.omaTosno) continue;
            if (e.maksuja > 0) {
                PvkRivi r;
                r[kPaivamaara] = e.paivamaara;
                r[kTositelaji] = laji;
                r[kSelite1] = QStringLiteral("Suorituksia %1 kpl").arg(e.maksuja);
                r[kSelite2] = e.selvatili;
                r[kDebet] = e.pankki;
                r[kKredit] = QStringLiteral("****");
                r[kSumma] = double(e.maksutSentit) / 100.0;
                lisaa(r, nro);
            }
            if (e.oikaisuja > 0) {
                PvkRivi r;
                r[kPaivamaara] = e.paivamaara;
                r[kTositelaji] = QString();
                r[kSelite1] = QStringLiteral("Oikaisuja %1 kpl").arg(e.oikaisuja);
                r[kSelite2] = e.selvatili;
                r[kDebet] = QStringLiteral("****");
                r[kKredit] = e.pankki;
                r[kSumma] = double(e.oikaisutSentit) / 100.0;
                lisaa(r, nro);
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
    v.omaTosno = true;
    v.kuukausi = QStringLiteral("1");
    (void)LueKtl(b, QStringLiteral("sumea.ktl"), v, tilit);
    return 0;
}

QString KtlTilitJaTunnukset(const QByteArray& tavut)
{
    QStringList tilit, valittajat, omistajat;
    auto lisaa = [](QStringList& l, const QString& s) {
        if (!l.contains(s)) l << s;
    };
    const TunnistettuKoodaus koodaus = TunnistaKoodaus(tavut);
    for (const QByteArray& b : TiedostonRivit(tavut.mid(koodaus.merkki))) {
        const QString rivi = PuraKoodauksella(b, koodaus, Koodisivu::Windows1252);
        if (rivi.isEmpty()) continue;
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
