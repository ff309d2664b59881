// Named definitions: saving under a typed name with the overwrite question
// and refused names, reading one back, cancelling.
#include "pulmavahti.h"
#include "support/skripti.h"

#include "common/frmMaarittelyLue.h"
#include "common/frmMaarittelyTallenna.h"
#include "common/globals.h"
#include "common/maarittelyt.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Acts on the dialog each time it is on screen, one step per showing.
class Dialogiohjaus {
public:
    // The save and read calls do not return until their dialog closes, so the steps are queued
    // beforehand and run from a timer inside the dialog's own event loop. The object has to live
    // until the call returns.
    explicit Dialogiohjaus(const QString& nimi) : nimi_(nimi)
    {
        QObject::connect(&ajastin_, &QTimer::timeout, [this] {
            QWidget* w = LadattuIkkuna(nimi_);
            // A tick without a visible dialog or a waiting step does nothing, and the next tick
            // tries again.
            if (!w || !w->isVisible() || askeleet.isEmpty())
                return;
            // The step leaves the list before it runs, so it runs once. A list left empty at the
            // end proves that the dialog came up for every step.
            askeleet.takeFirst()(w);
        });
        ajastin_.start(1);
    }
    QList<std::function<void(QWidget*)>> askeleet;

private:
    QString nimi_;
    QTimer ajastin_;
};

// Points gTyoKansio at a YR folder under a temporary root. The trailing slash matters, because
// file names are joined straight onto it.
struct Tyokansio {
    TilapainenJuuri juuri;
    Tyokansio()
    {
        QDir(juuri.juuri()).mkdir("YR");
        gTyoKansio = juuri.polku("YR/");
    }
    ~Tyokansio()
    {
        // Pending events are handled here while juuri still exists, since members are destroyed
        // after the destructor's body.
        QApplication::processEvents();
    }
};

// The window has one text control, so its saved definition is the single line "txtOtsikko = ...".
std::unique_ptr<Lomake> Ikkuna(const QString& teksti)
{
    auto w = std::make_unique<Lomake>();
    LuoKontrolli<QLineEdit>(w.get(), "txtOtsikko")->setText(teksti);
    return w;
}

QString Otsikko(QWidget* w)
{
    return Teksti(KontrolliOlio(w, "txtOtsikko"));
}

}  // namespace

// Three showings of the dialog meet three answers: "../x" is refused, "vanha" is answered No, and
// "vanha" again is answered Yes. After the refusal and after the No the dialog is there again for
// the next step.
TEST(Maarittelyt, TallennusKysyyJaHylkaa)
{
    Tyokansio k;
    QFile f(k.juuri.polku("YR/tp_vanha.oma"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("txtOtsikko = Vanha\r\n");
    f.close();
    auto w = Ikkuna("Tase");

    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, "Määrittelyn nimi ei kelpaa: ../x");
    ui->Vastaa(vbNo, "on jo levyllä.");
    ui->Vastaa(vbYes, "on jo levyllä.");
    Dialogiohjaus ohjaus("frmMaarittelyTallenna");
    // The inner lambda copies the name, because the step runs long after anna has returned.
    auto anna = [](const QString& nimi) {
        return [nimi](QWidget* d) {
            auto* t = static_cast<frmMaarittelyTallenna*>(d);
            t->lstNimi->setEditText(nimi);
            t->cmdOK->click();
        };
    };
    ohjaus.askeleet << [](QWidget* d) {
        auto* t = static_cast<frmMaarittelyTallenna*>(d);
        // The file tp_vanha.oma is listed as "vanha", without prefix and extension.
        EXPECT_EQ(t->lstNimi->count(), 1);
        EXPECT_EQ(t->lstNimi->itemText(0), "vanha");
        t->lstNimi->setEditText("../x");
        t->cmdOK->click();
    };
    ohjaus.askeleet << anna("vanha") << anna("vanha");
    se_TallennaMaarittely(w.get(), "tp_");

    EXPECT_TRUE(ohjaus.askeleet.isEmpty());
    EXPECT_FALSE(IsLoaded("frmMaarittelyTallenna"));
    EXPECT_FALSE(QFile::exists(k.juuri.polku("x.oma")));
    EXPECT_TRUE(ui->Naytettiin(gTyoKansio + "tp_vanha.oma on jo levyllä.\nTallennetaanko päälle?"));
    // Index 0 is the refusal and index 1 the first overwrite question. Its default button is the
    // second one, No.
    EXPECT_EQ(ui->Naytetyt()[1].tyyli, vbYesNo + vbQuestion + vbDefaultButton2);
    QFile luettu(k.juuri.polku("YR/tp_vanha.oma"));
    ASSERT_TRUE(luettu.open(QIODevice::ReadOnly));
    // The old line is replaced, not added to.
    EXPECT_EQ(luettu.readAll(), QByteArray("txtOtsikko = Tase\r\n"));
}

TEST(Maarittelyt, LukuJaPeruutus)
{
    Tyokansio k;
    for (const char* nimi : {"pro_b.oma", "pro_a.oma", "tp_c.oma"}) {
        QFile f(k.juuri.polku(QString("YR/") + nimi));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file holds its own name as the title, so the title tells later which file was read.
        f.write(QByteArray("txtOtsikko = ") + nimi + "\r\n");
    }
    auto w = Ikkuna("alku");
    Dialogiohjaus ohjaus("frmMaarittelyLue");
    ohjaus.askeleet << [](QWidget* d) {
        auto* l = static_cast<frmMaarittelyLue*>(d);
        // Only the pro_ files are listed, in name order although b was created first. Row 1 is
        // therefore "b".
        ASSERT_EQ(l->lstNimi->count(), 2);
        EXPECT_EQ(l->lstNimi->item(0)->text(), "a");
        l->lstNimi->setCurrentRow(1);
        l->cmdOK->click();
    };
    se_LueMaarittely(w.get(), "pro_");
    EXPECT_EQ(Otsikko(w.get()), "pro_b.oma");

    // OK with nothing chosen and a cancel both leave the window as it is.
    ohjaus.askeleet << [](QWidget* d) { static_cast<frmMaarittelyLue*>(d)->cmdOK->click(); };
    se_LueMaarittely(w.get(), "tp_");
    ohjaus.askeleet << [](QWidget* d) { static_cast<frmMaarittelyLue*>(d)->cmdPeruuta->click(); };
    se_LueMaarittely(w.get(), "pro_");
    EXPECT_EQ(gPeruttu, -1);
    EXPECT_EQ(Otsikko(w.get()), "pro_b.oma");

    SkriptatutVastaukset ui;
    Dialogiohjaus tallennus("frmMaarittelyTallenna");
    tallennus.askeleet << [](QWidget* d) { static_cast<frmMaarittelyTallenna*>(d)->cmdPeruuta->click(); };
    se_TallennaMaarittely(w.get(), "pro_");
    // The three files made at the start are still the only ones, so the cancelled save wrote
    // nothing.
    EXPECT_EQ(QDir(gTyoKansio).entryList(QDir::Files).size(), 3);
}
