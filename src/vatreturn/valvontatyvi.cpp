/*
 * Produces the monthly VAT return as code-and-value lines and writes it to the sending file, to a
 * copy in the company folder, or to both. The run first settles the target month, then the
 * business identity code and the targets, and only after that counts the figures. An early stop
 * therefore writes no file and returns an empty path. The line builder, the month code check and
 * the target proposals stand apart from the run and use only their arguments. The run reaches its
 * dialogs through the callbacks in `kutsut` and through message boxes.
 */
#include "vatreturn/valvontatyvi.h"

#include "common/asetukset.h"
#include "common/kaksdes.h"
#include "common/kayttajakohtainen.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvapu.h"
#include "vat/alvsaldot.h"
#include "vat/negalv.h"
#include "vatreturn/tyviajo.h"
#include "vatreturn/verokausi.h"

#include <QDir>
#include <QFileInfo>

namespace {

// No is the default button, so Enter alone declines, and an answer other than Yes counts as a
// refusal.
bool kysyKylla(const QString& teksti, int kuvake = 0, const QString& otsikko = QString())
{
    return MsgBox(teksti, vbYesNo + kuvake + vbDefaultButton2, otsikko) == vbYes;
}

// Both files must exist first: the canonical path of a missing file is empty, so two missing files
// would otherwise compare as the same one. Canonical paths also make a link equal to its target.
bool samaTiedosto(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

}  // namespace

QStringList ValvontailmoituksenRivit(const QString& ytunnus, const QString& kuukausikoodi, const ValvontaLuvut& l, double ed)
{
    QStringList r;
    r << QStringLiteral("000:VSRALVKK") << QStringLiteral("010:") + ytunnus << QStringLiteral("098:1")
      << QStringLiteral("052:") + kuukausikoodi;
    const QString alv = QStringLiteral("ALV");
    auto summa = [&](int koodi, double arvo) { se_KirjoitaSummaKentta(r, QString::number(koodi), arvo, alv); };
    // A rate row with code 0 is left out here, though its tax may still be part of `xxx` and so of
    // 208.
    for (const ValvontaKanta& k : l.kannat)
        if (k.koodi) summa(k.koodi, k.vero);
    summa(205, l.k205);
    summa(206, l.k206);
    summa(207, ed);
    // 208 is rounded after the subtraction: with `xxx` 150.30 and `ed` 20.10 the line gets 130.20.
    summa(208, KaksDes(l.xxx - ed));
    summa(209, l.k209);
    summa(210, l.k210);
    summa(211, l.k211);
    r << QStringLiteral("999:1");
    return r;
}

// The comparison accepts plain digits 0-9 and no other Unicode digits. "032009" passes and
// "132009" fails on its month; the year part may be any four digits.
bool KelpaaKuukausikoodiksi(const QString& koodi)
{
    if (koodi.size() != 6) return false;
    for (QChar c : koodi)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int kk = koodi.left(2).toInt();
    return kk >= 1 && kk <= 12;
}

TyviEhdotus EhdotaValvontaKohteet(const QString& kuukausikoodi, const QString& tallennettu, const QString& paikallinen,
                                  const QString& yritys)
{
    // "032009" gives kind K, number "03" and year "2009"; the leading zero stays. A journal
    // without rows has an empty code, which leaves both number and year empty.
    const KausiveroKausi kausi{QLatin1Char('K'), kuukausikoodi.left(2), kuukausikoodi.size() >= 6 ? kuukausikoodi.mid(2) : QString()};
    return EhdotaTyviKohteet(kausi, tallennettu, paikallinen, yritys);
}

QString alvKonekielinenValvontailmoitus(Kirjanpitoistunto& istunto, const QString& kansioAnnettu, const ValvontaKutsut& kutsut)
{
    // Kept outside the guarded block, so that each early return and each failure before the file
    // is written leaves it empty.
    QString naytetty;
    Suojaa(7777, QStringLiteral("TYVI"), QStringLiteral("alvKonekielinenValvontailmoitus"), [&] {
        // Later paths are made by plain joining, so the folder must end in a slash.
        const QString kansio = kansioAnnettu.endsWith(QLatin1Char('/')) ? kansioAnnettu : kansioAnnettu + QLatin1Char('/');
        Tietokanta& db = istunto.db();
        const QString taulu = istunto.PvkTaulu();
        if (taulu.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));

        // 1. Settlement check.
        if (!alvsaldot::OnkoLaskelmia(db, taulu) &&
            !kysyKylla(QStringLiteral("Päiväkirjassa ei ole ohjelmalla tehtyjä ALV-laskelmakirjauksia.\n"
                                      "Tuotetaanko silti konekielinen valvontailmoitus?")))
            return;

        // 2. The target month; a code typed by hand must be a real month.
        const bool riveja = !db.Arvo(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Lainaa(taulu))).isNull();
        ValvontaKuukausi kk = AvoimenValvontaKuukausi(istunto);
        // A last row without a date stops the run, because the user can correct it in the journal.
        // A date text that is present but not recognised leads to the question below instead. An
        // empty journal passes both checks.
        if (riveja && VikanRivinPaivamaara(istunto).trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Päiväkirjan alimmalla rivillä ei ole päivämäärää.\nLisää kelvollinen päivämäärä tai jos alin rivi "
                                  "on tyhjä rivi, poista se."),
                   vbOKOnly, QStringLiteral("Tarkista alimman rivin kirjaus"));
            return;
        }
        if (riveja && kk.vuosi == 0) {
            for (;;) {
                bool peruttu = false;
                const QString vastaus = InputBox(QStringLiteral("Syötä kirjanpidon kohdekuukausi muodossa kkvvvv"),
                                                 QStringLiteral("Päiväkirjassa ei tunnistettavaa päivämäärää"), QString(), &peruttu)
                                            .trimmed();
                if (peruttu) return;
                if (KelpaaKuukausikoodiksi(vastaus)) {
                    // Only the code, month and year are replaced; the month name and due date stay
                    // as they were, and the rest of the run reads just `koodi` and `vuosi`.
                    kk.koodi = vastaus;
                    kk.kuukausi = vastaus.left(2).toInt();
                    kk.vuosi = vastaus.right(4).toInt();
                    break;
                }
                MsgBox(QStringLiteral("Anna kohdekuukausi kuudella numerolla muodossa kkvvvv, esimerkiksi 032009."), vbExclamation);
            }
        }

        // 3. From 2010 on the periodic return applies.
        if (kk.vuosi >= 2010 &&
            !kysyKylla(QStringLiteral("Vuodesta 2010 alkaen kuuluu tehdä kausiveroilmoitus.\n"
                                      "Tässä päiväkirjassa vuosiluku on 2010 tai suurempi.\n"
                                      "Teetkö silti vanhanmallisen valvontailmoituksen? (esim. testausmielessä)"),
                       vbCritical, QStringLiteral("Vuodesta 2010 alkaen kuuluu tehdä kausiveroilmoitus")))
            return;

        // The business identity code goes into the file as it is, or not at all.
        const QString ytunnus = fe_LueAsetus(kansio + QStringLiteral("perus.oma"), QString(), QStringLiteral("txtTieto(3)"));
        if (const QString viesti = TarkistaIlmoitusKentta(QStringLiteral("010"), ytunnus); !viesti.isEmpty()) {
            MsgBox(viesti, vbCritical);
            return;
        }

        // 4.-6. The targets, asked again from the proposals until they can be written.
        const QString tyvialv = kansio + QStringLiteral("tyvialv.oma");
        const TyviEhdotus ehdotus =
            EhdotaValvontaKohteet(kk.koodi, MuistettuTyviPolku(kansio), fe_LokaaliLevyasema(), QDir(kansio).dirName());
        QString lahetys, kopio;
        // Each `continue` and each refused overwrite leads back to the dialog; the loop ends with
        // accepted targets or with a return.
        for (;;) {
            const auto k = kutsut.kysyKohteet(ehdotus);
            if (!k) return;
            if (const QString virhe = TarkistaTyviKohteet(k->first, k->second); !virhe.isEmpty()) {
                MsgBox(virhe, vbExclamation);
                continue;
            }
            lahetys = k->first.trimmed();
            // The copy is given as a bare name and is placed in the company folder; an empty name
            // means no copy.
            kopio = k->second.trimmed().isEmpty() ? QString() : kansio + k->second.trimmed();
            if (lahetys.isEmpty() && kopio.isEmpty()) return;
            if (!lahetys.isEmpty()) {
                const QString hakemisto = QFileInfo(lahetys).path();
                if (!QFileInfo(hakemisto).isDir()) {
                    MsgBox(QStringLiteral("Hakemistoa ") + hakemisto +
                           QStringLiteral(" ei ole olemassa. Valitse sellainen hakemisto, joka on olemassa."));
                    continue;
                }
            }
            // The first refusal also skips the question about the other file, since the targets
            // are asked again anyway.
            bool uudelleen = false;
            for (const QString& polku : {lahetys, kopio})
                if (!uudelleen && !polku.isEmpty() && QFileInfo::exists(polku) &&
                    !kysyKylla(QStringLiteral("Tiedosto ") + polku + QStringLiteral(" on jo levyllä. Tallennanko päälle?")))
                    uudelleen = true;
            if (!uudelleen) break;
        }

        // 7.-9. The figures (207 is asked here), the file and its copy.
        se_KirjoitaTiedosto(tyvialv, lahetys);
        // The year decides how the rates are grouped, so a month typed by hand affects the figures
        // too.
        const ValvontaLuvut luvut = LaskeValvontaLuvut(db, taulu, kk.vuosi);
        // Asked only after the targets are accepted, so that a cancelled dialog never brings up
        // the question about the carried amount.
        const double ed = ValvontaSiirtoPaalla() ? NegAlvLueKysy(istunto) : 0.0;
        const QStringList rivit = ValvontailmoituksenRivit(ytunnus, kk.koodi, luvut, ed);
        // Without a sending path the copy becomes the main file, and the second write below is
        // skipped.
        const QString kohde = lahetys.isEmpty() ? kopio : lahetys;
        KirjoitaIlmoitus(kohde, false, [&](int) { return rivit; });
        // The comparison comes after the first write, when the sending file exists; before it, a
        // new file named by both paths would not be recognised as one.
        if (!lahetys.isEmpty() && !kopio.isEmpty() && !samaTiedosto(lahetys, kopio))
            KirjoitaIlmoitus(kopio, false, [&](int) { return rivit; });

        // 10.
        naytetty = kohde;
        if (kutsut.nayta) kutsut.nayta(naytetty);
    });
    return naytetty;
}
