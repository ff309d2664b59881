#include "payments/subledger/reskontralista.h"

#include "common/luvut.h"
#include "common/merkistot.h"
#include "common/pulma.h"
#include "common/yleisval.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString* Tekstikentta(ReskontraRivi& r, int sarake)
{
    QString* kentat[] = {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero,
                         &r.Selite1,    &r.Selite2,    &r.Debet,           &r.Kredit};
    return sarake >= 1 && sarake <= 8 ? kentat[sarake - 1] : nullptr;
}

QString Numero(const ReskontraRivi& r)
{
    if (!r.Tositenumero)
        return QString();
    const qint32 n = *r.Tositenumero;
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

}  // namespace

QStringList ReskontralistanOtsikot()
{
    return {QStringLiteral("Tosno"),   QStringLiteral("Päivämäärä"), QStringLiteral("Laji"),
            QStringLiteral("KustP"),   QStringLiteral("Lsno"),       QStringLiteral("Selite 1"),
            QStringLiteral("Selite 2"), QStringLiteral("Debet"),     QStringLiteral("Kredit"),
            QStringLiteral("Summa")};
}

std::vector<ReskontraRivi>& NakyvaLista(Reskontrapaivitys& p)
{
    return p.gResLista == QStringLiteral("päivitys") ? p.gResPaivitys : p.gResLaskut;
}

const std::vector<ReskontraRivi>& NakyvaLista(const Reskontrapaivitys& p)
{
    return p.gResLista == QStringLiteral("päivitys") ? p.gResPaivitys : p.gResLaskut;
}

QVariant GetUserData(const Reskontrapaivitys& p, int rivi, int sarake)
{
    QVariant tulos;
    Suojaa(21, QStringLiteral("formResTuloste"), QStringLiteral("GetUserData"), [&] {
        const std::vector<ReskontraRivi>& lista = NakyvaLista(p);
        if (rivi < 0 || rivi >= int(lista.size()) || sarake < 0 || sarake > 9)
            return;
        ReskontraRivi r = lista[size_t(rivi)];
        const QString summa = r.Summa ? RahaTekstiRyhmiteltyna(*r.Summa) : QString();
        if (p.gResLista != QStringLiteral("päivitys")) {
            tulos = sarake == 0 ? Numero(r) : sarake == 9 ? summa : *Tekstikentta(r, sarake);
            return;
        }
        const bool tyhja = OnkoResPaivTyhja(r), viiva = OnkoResPaivAlleviiva(r),
                   saldo = OnkoResPaivLaskunSaldo(r), yhteenveto = OnkoResPaivYhteenveto(r);
        if (sarake == 0)
            tulos = tyhja || viiva || saldo || yhteenveto ? QString() : Numero(r);
        else if (sarake == 5)
            tulos = viiva || saldo ? QString() : r.Selite1;
        else if (sarake == 9)
            tulos = tyhja ? QString() : viiva ? QStringLiteral("----------") : summa;
        else
            tulos = *Tekstikentta(r, sarake);
    });
    return tulos;
}

bool ResKirjoitaSolu(Reskontrapaivitys& p, int rivi, int sarake, const QString& arvo)
{
    bool kirjoitettu = false;
    Suojaa(18, QStringLiteral("formResTuloste"), QStringLiteral("ResKirjoitaSolu"), [&] {
        std::vector<ReskontraRivi>& lista = NakyvaLista(p);
        if (rivi < 0 || rivi >= int(lista.size()) || sarake < 0 || sarake > 9)
            return;
        ReskontraRivi& r = lista[size_t(rivi)];
        const QString t = arvo.trimmed();
        if (sarake == 0) {
            const double n = std::nearbyint(yleisVal(t));
            if (!(n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()))
                throw Virhe(virhe::Ylivuoto, QStringLiteral("Tositenumero %1 on liian suuri.").arg(t));
            r.Tositenumero = qint32(n);
        } else if (sarake == 9) {
            r.Summa = yleisVal(t);
        } else {
            *Tekstikentta(r, sarake) = t;
        }
        kirjoitettu = true;
    });
    return kirjoitettu;
}

int ResPoistaRivi(Reskontrapaivitys& p, int rivi)
{
    int kursori = -1;
    Suojaa(953, QString(), QStringLiteral("menuMuokkaaPoista_Click"), [&] {
        std::vector<ReskontraRivi>& lista = NakyvaLista(p);
        if (lista.size() <= 1) {
            lista.clear();
            return;
        }
        if (rivi < 0 || rivi >= int(lista.size()))
            return;
        lista.erase(lista.begin() + rivi);
        kursori = std::min(rivi, int(lista.size()) - 1);
    });
    return kursori;
}

int ResLisaaRivi(Reskontrapaivitys& p, int rivi)
{
    int kursori = -1;
    Suojaa(952, QString(), QStringLiteral("menuMuokkaaLisaa_Click"), [&] {
        std::vector<ReskontraRivi>& lista = NakyvaLista(p);
        ReskontraRivi tyhja;
        tyhja.Tositenumero = 0;
        for (int s = 1; s <= 8; ++s)
            *Tekstikentta(tyhja, s) = QLatin1String("");
        tyhja.Summa = 0;
        const int paikka = lista.empty() ? 0 : std::clamp(rivi, 0, int(lista.size()));
        lista.insert(lista.begin() + paikka, tyhja);
        kursori = paikka;
    });
    return kursori;
}

void ResAakkosta(Reskontrapaivitys& p, int kentta)
{
    Suojaa(1001, QStringLiteral("reskntra"), QStringLiteral("ResAakkosta"), [&] {
        std::vector<std::pair<QByteArray, qsizetype>> avaimet;
        avaimet.reserve(p.gResLaskut.size());
        for (qsizetype i = 0; i < qsizetype(p.gResLaskut.size()); ++i) {
            const ReskontraRivi& r = p.gResLaskut[size_t(i)];
            const QString avain = kentta == 0 ? r.Laskunnumero : kentta == 1 ? r.Selite1.toLower() : r.Selite2.toLower();
            avaimet.emplace_back(KahdeksanBittisenTavut(avain), i);
        }
        // Byte order of the Windows-1252 texts; equal keys keep their order.
        std::stable_sort(avaimet.begin(), avaimet.end(), [](const auto& a, const auto& b) {
            return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                                [](char x, char y) { return uchar(x) < uchar(y); });
        });
        std::vector<ReskontraRivi> jarjestetty;
        jarjestetty.reserve(avaimet.size());
        for (const auto& a : avaimet)
            jarjestetty.push_back(std::move(p.gResLaskut[size_t(a.second)]));
        p.gResLaskut = std::move(jarjestetty);
    });
}

namespace {

QString Leikerivi(const ReskontraRivi& r, bool paivitys)
{
    const bool tyhja = paivitys && OnkoResPaivTyhja(r), viiva = paivitys && OnkoResPaivAlleviiva(r),
               saldo = paivitys && OnkoResPaivLaskunSaldo(r), yhteenveto = paivitys && OnkoResPaivYhteenveto(r);
    auto puhdas = [](QString t) {
        for (QChar& c : t)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = QLatin1Char(' ');
        return t;
    };
    QStringList k;
    k << (tyhja || viiva || saldo || yhteenveto || !r.Tositenumero ? QString() : QString::number(*r.Tositenumero));
    const QString* tekstit[] = {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero,
                                &r.Selite1,    &r.Selite2,    &r.Debet,           &r.Kredit};
    for (int i = 0; i < 8; ++i)
        k << (i == 4 && (viiva || saldo) ? QString() : puhdas(*tekstit[i]));
    k << (tyhja || !r.Summa ? QString() : viiva ? QStringLiteral("----------") : YleinenLukumuoto(*r.Summa));
    return k.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
}

}  // namespace

QString ListaLeikkeeksi(const std::vector<ReskontraRivi>& rivit)
{
    QString teksti;
    Suojaa(8880, QStringLiteral("reskntra"), QStringLiteral("ListaLeikepoydalle"), [&] {
        for (const ReskontraRivi& r : rivit)
            teksti += Leikerivi(r, false);
    });
    return teksti;
}

QString PaivityslistaLeikkeeksi(const std::vector<ReskontraRivi>& rivit, int raja, bool* katkesi)
{
    QString teksti;
    if (katkesi)
        *katkesi = false;
    Suojaa(8888, QStringLiteral("reskntra"), QStringLiteral("PaivityslistaLeikepoydalle"), [&] {
        for (const ReskontraRivi& r : rivit) {
            if (raja > 0 && teksti.size() > raja) {
                if (katkesi)
                    *katkesi = true;
                return;
            }
            teksti += Leikerivi(r, true);
        }
    });
    return teksti;
}
