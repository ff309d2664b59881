#include "vat/tarkistuslistat.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "output/frmRuudulle.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "vat/alvkannat.h"

#include <QFile>
#include <QHash>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace {

struct Rivi {
    QVariant numero;
    QString pvm, laji, selite, debet, kredit, tunniste;
    QVariant summa;
    qint64 sentit = 0;  // KaksDes(Summa) in cents
    // The VAT codes of the two accounts (filled in by the net list), and
    // whether each account is a number above zero.
    QString tunnusD, tunnusK;
    bool lukuD = false, lukuK = false;
};

QString teksti(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
qint64 sentit(double x) { return std::llround(KaksDes(x) * 100.0); }

// The connections of the lists' databases: a grid window may still show a
// recordset of an earlier list, so they live as long as the program.
std::vector<std::unique_ptr<Tietokanta>>& yhteydet()
{
    static std::vector<std::unique_ptr<Tietokanta>> y;
    return y;
}

Tietokanta& uusiTietokanta(const QString& polku, bool alv)
{
    QFile::remove(polku);
    auto db = Tietokanta::Luo(polku);
    std::vector<Kentta> kentat = {{QStringLiteral("Tositenumero"), Kenttatyyppi::Long},
                                  {QStringLiteral("Päivämäärä"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Tositelaji"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Selite"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Debet"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Kredit"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Summa"), Kenttatyyppi::Double}};
    if (alv) kentat.push_back({QStringLiteral("ALV"), Kenttatyyppi::Double});
    db->LuoTaulu(QStringLiteral("Tapahtumat"), kentat);
    yhteydet().push_back(std::move(db));
    return *yhteydet().back();
}

void lisaa(Tietokanta& db, const Rivi& r, const QVariant& alv = QVariant(), bool alvKentta = false)
{
    QVariantList arvot = {r.numero.isNull() ? QVariant() : QVariant(qlonglong(r.numero.toLongLong())),
                          r.pvm, r.laji, r.selite, r.debet, r.kredit, r.summa};
    if (alvKentta) arvot << alv;
    db.Suorita(alvKentta ? QStringLiteral("INSERT INTO Tapahtumat VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                         : QStringLiteral("INSERT INTO Tapahtumat VALUES (?, ?, ?, ?, ?, ?, ?)"),
               arvot);
}

// The codes of the chart and the first percentage of each rate code.
struct Koodit {
    QHash<QString, QString> tunnus;  // account → ALVtunnus
    QHash<QString, double> prosentti;
    std::vector<std::pair<QString, double>> kannat;  // stored order
    explicit Koodit(Tietokanta& db)
    {
        for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta")))
            if (!tunnus.contains(r[0].toString())) tunnus.insert(r[0].toString(), teksti(r[1]));
        for (const AlvKanta& k : alvkannat::Lue(db)) {
            const QString koodi = teksti(k.koodi);
            const double p = k.prosentti.isNull() ? 0.0 : k.prosentti.toDouble();
            kannat.emplace_back(koodi, p);
            if (!prosentti.contains(koodi)) prosentti.insert(koodi, p);
        }
    }
    // The account's code split into a prefix of `etuliitteet` and a rate
    // code found in the table; false when it is none of them.
    bool Jaa(const QString& tili, const QStringList& etuliitteet, QString& etu, QString& koodi, double& p) const
    {
        return JaaTunnus(tunnus.value(tili), etuliitteet, etu, koodi, p);
    }
    // The same for an account whose code `t` is already known.
    bool JaaTunnus(const QString& t, const QStringList& etuliitteet, QString& etu, QString& koodi, double& p) const
    {
        for (const QString& e : etuliitteet) {
            if (!t.startsWith(e)) continue;
            const QString k = t.mid(e.size());
            const auto i = prosentti.constFind(k);
            if (i == prosentti.cend()) continue;
            etu = e;
            koodi = k;
            p = *i;
            return true;
        }
        return false;
    }
};

// The row checks of one voucher; true when every row passes.
bool rivitTasmaavat(const std::vector<Rivi>& tosite, const Koodit& kd)
{
    static const QStringList alvEtu = {QStringLiteral("MA"), QStringLiteral("OA")};
    static const QStringList nettoEtu = {QStringLiteral("AMN"), QStringLiteral("AON")};
    const auto loytyy = [&](bool debet, const QString& tunnus, qint64 ala, qint64 yla) {
        for (const Rivi& r : tosite) {
            if (r.sentit < ala || r.sentit > yla) continue;
            if ((debet ? r.tunnusD : r.tunnusK) == tunnus) return true;
        }
        return false;
    };
    for (const Rivi& r : tosite) {
        for (const bool debet : {true, false}) {
            const QString& t = debet ? r.tunnusD : r.tunnusK;
            QString etu, k;
            double p = 0;
            const double summa = double(r.sentit) / 100.0;
            if (kd.JaaTunnus(t, alvEtu, etu, k, p)) {
                if (p == 0) continue;  // no net amount can be implied at 0 %
                const double netto = 100.0 * summa / p;
                const QString haettava = QStringLiteral("A") + etu.left(1) + QStringLiteral("N") + k;
                if (!loytyy(debet, haettava, sentit(netto - 2.0 / p), sentit(netto + 2.0 / p))) return false;
            } else if (kd.JaaTunnus(t, nettoEtu, etu, k, p)) {
                const double vero = p * summa / 100.0;
                const QString haettava = etu.mid(1, 1) + QStringLiteral("A") + k;
                if (!loytyy(debet, haettava, sentit(vero - 0.02), sentit(vero + 0.02))) return false;
            }
        }
    }
    return true;
}

// The totals test: true when every rate's VAT and net totals agree within 0,02.
bool summatTasmaavat(const std::vector<Rivi>& tosite, const Koodit& kd)
{
    for (const auto& [k, p] : kd.kannat) {
        qint64 netto = 0, vero = 0;
        const QString amn = QStringLiteral("AMN") + k, aon = QStringLiteral("AON") + k;
        const QString ma = QStringLiteral("MA") + k, oa = QStringLiteral("OA") + k;
        for (const Rivi& r : tosite) {
            for (const bool debet : {true, false}) {
                if (!(debet ? r.lukuD : r.lukuK)) continue;
                const QString& t = debet ? r.tunnusD : r.tunnusK;
                const qint64 s = debet ? r.sentit : -r.sentit;
                if (t == amn || t == aon) netto += s;
                else if (t == ma || t == oa) vero += s;
            }
        }
        if (std::fabs(double(vero) * 100.0 - double(netto) * p) > 200.0 + 1e-6) return false;
    }
    return true;
}

Rivi lue(Lukija& l)
{
    Rivi r;
    r.numero = l.Arvo(0);
    r.pvm = l.Teksti(1);
    r.laji = l.Teksti(2);
    r.selite = l.Teksti(3);
    r.debet = l.Teksti(4);
    r.kredit = l.Teksti(5);
    r.summa = l.Arvo(6);
    r.tunniste = l.Teksti(7);
    r.sentit = l.OnNull(6) ? 0 : sentit(l.Luku(6));
    return r;
}

const QString kSarakkeet = QStringLiteral("Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, Summa, Tunniste");

void tulosta(const QString& polku, const QString& kohde, const QString& otsikko1, const QString& otsikko3,
             const QString& pvkNimi)
{
    Tietokanta& db = *yhteydet().back();
    Q_ASSERT(db.Polku() == polku);
    Tietue rs(db, QStringLiteral("Tapahtumat"), TietueTyyppi::Snapshot);
    if (kohde == QStringLiteral("ruutu")) {
        se_RsRuudulle(rs);
    } else if (kohde == QStringLiteral("leikeTab")) {
        se_RsLeikepoydalle(rs);
    } else if (kohde == QStringLiteral("paperi")) {
        QString leveydet, koodit;
        se_RsPaperilleYksinkertainen(rs, KielellePap(otsikko1), pvkNimi, otsikko3.isEmpty() ? QString() : KielellePap(otsikko3),
                                     QString(), leveydet, koodit, QString(), 10, QStringLiteral("Times New Roman"));
    }
}

bool pvkTyhja(Kirjanpitoistunto& istunto)
{
    return istunto.db().Arvo(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Lainaa(istunto.PvkTaulu()))).isNull();
}

}  // namespace

QString tarkistuslistat::Netto(Kirjanpitoistunto& istunto)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    if (pvkTyhja(istunto)) return QString();
    const Koodit kd(istunto.db());
    const QString polku = YritysKansioPolku() + QStringLiteral("~alvntar.tmp");
    Tietokanta& lista = uusiTietokanta(polku, false);
    Tapahtuma t(lista);
    Lukija l(istunto.db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY IFNULL(Tositelaji, ''), Tositenumero, %3")
                               .arg(kSarakkeet, Lainaa(istunto.PvkTaulu()), Lainaa(kRivijarjestys)));
    std::vector<Rivi> tosite;
    const auto kasittele = [&] {
        if (tosite.empty() || !tosite.front().tunniste.isEmpty()) return;
        if (rivitTasmaavat(tosite, kd) || summatTasmaavat(tosite, kd)) return;
        for (const Rivi& r : tosite) lisaa(lista, r);
    };
    // Each row's codes are looked up once, not once per check.
    QHash<QString, std::pair<QString, bool>> tilinTiedot;
    const auto tiedot = [&](const QString& tili) -> const std::pair<QString, bool>& {
        auto i = tilinTiedot.find(tili);
        if (i == tilinTiedot.end()) i = tilinTiedot.insert(tili, {kd.tunnus.value(tili), Val(tili) > 0});
        return *i;
    };
    while (l.Seuraava()) {
        Rivi r = lue(l);
        std::tie(r.tunnusD, r.lukuD) = tiedot(r.debet);
        std::tie(r.tunnusK, r.lukuK) = tiedot(r.kredit);
        if (!tosite.empty() && (tosite.front().laji != r.laji || tosite.front().numero.isNull() != r.numero.isNull() ||
                                (!r.numero.isNull() && tosite.front().numero.toLongLong() != r.numero.toLongLong()))) {
            kasittele();
            tosite.clear();
        }
        tosite.push_back(std::move(r));
    }
    kasittele();
    t.Vahvista();
    return polku;
}

QString tarkistuslistat::Brutto(Kirjanpitoistunto& istunto)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    if (pvkTyhja(istunto)) return QString();
    const Koodit kd(istunto.db());
    static const QStringList bruttoEtu = {QStringLiteral("AMB"), QStringLiteral("AOB")};
    const QString polku = YritysKansioPolku() + QStringLiteral("~alvbtar.tmp");
    Tietokanta& lista = uusiTietokanta(polku, true);
    Tapahtuma t(lista);
    Lukija l(istunto.db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(kSarakkeet, Lainaa(istunto.PvkTaulu()), Lainaa(kRivijarjestys)));
    while (l.Seuraava()) {
        const Rivi r = lue(l);
        if (!r.tunniste.isEmpty()) continue;
        double alv = 0;
        for (const QString& tili : {r.debet, r.kredit}) {
            QString etu, k;
            double p = 0;
            if (kd.Jaa(tili, bruttoEtu, etu, k, p))
                alv = KaksDes(double(r.sentit) / 100.0 * (p / 100.0) / (1.0 + p / 100.0));
        }
        if (alv != 0) lisaa(lista, r, alv, true);
    }
    t.Vahvista();
    return polku;
}

void ALVnettokirjaustenTarkistustuloste(Kirjanpitoistunto& istunto, const QString& kohde)
{
    Suojaa(9639, QString(), QStringLiteral("ALVnettokirjaustenTarkistustuloste"), [&] {
        Tiimalasi lasi;
        Unload(QStringLiteral("frmRuudulle"));
        const QString polku = tarkistuslistat::Netto(istunto);
        if (polku.isEmpty()) return;
        tulosta(polku, kohde, QStringLiteral("Nettokirjausten tarkistuslista"),
                QStringLiteral("Seuraavissa tositteissa eivät nettokirjattu alv ja veron peruste täsmää:"),
                PvkNayttonimi(istunto.PvkTaulu()));
    });
}

void ALVbruttokirjaustenTarkistustuloste(Kirjanpitoistunto& istunto, const QString& kohde)
{
    Suojaa(9638, QString(), QStringLiteral("ALVbruttokirjaustenTarkistustuloste"), [&] {
        Tiimalasi lasi;
        Unload(QStringLiteral("frmRuudulle"));
        const QString polku = tarkistuslistat::Brutto(istunto);
        if (polku.isEmpty()) return;
        tulosta(polku, kohde, QStringLiteral("Bruttokirjausten tarkistuslista"), QString(), PvkNayttonimi(istunto.PvkTaulu()));
    });
}
