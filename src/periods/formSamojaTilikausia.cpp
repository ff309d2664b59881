/*
 * Lists accounting periods whose labels coincide, lets the user retype the labels in a grid and,
 * on acceptance, writes them to the periods' databases. AsetaRivit has to run before the window is
 * shown, since it fills both the grid and rivit_. The accept handler then takes each label from
 * the grid and its database from rivit_ at the same row index, so the two must stay in step.
 * Cancelling writes nothing.
 */
#include "periods/formSamojaTilikausia.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "periods/samojatilikausia.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

formSamojaTilikausia::formSamojaTilikausia(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formSamojaTilikausia"));
    setWindowTitle(QStringLiteral("Muuta tilikausien selitteet keskenään erilaisiksi"));
    auto* v = new QVBoxLayout(this);
    auto* l = LuoKontrolli<QLabel>(this, QStringLiteral("Label1"));
    l->setText(QStringLiteral("Kahdella tai useammalla tilikaudella on sama teksti Tilikausi-sarakkeessa. Muuta ne erilaisiksi."));
    l->setWordWrap(true);
    v->addWidget(l);
    grid = LuoKontrolli<QTableWidget>(this, QStringLiteral("grid"));
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({QStringLiteral("Yrityksen nimi"), QStringLiteral("Tilikausi"), QStringLiteral("Tietokanta")});
    grid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grid, 1);
    auto* napit = new QHBoxLayout;
    napit->addStretch(1);
    cmndValmis = RivinNappi(this, napit, QStringLiteral("cmndValmis"), QStringLiteral("&Valmis"));
    cmdPeruuta = RivinNappi(this, napit, QStringLiteral("cmdPeruuta"), QStringLiteral("&Peruuta"));
    v->addLayout(napit);
    connect(cmndValmis, &QPushButton::clicked, this, &formSamojaTilikausia::cmndValmis_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &formSamojaTilikausia::cmdPeruuta_Click);
    resize(700, 360);
    KielelleFormi(this);
}

void formSamojaTilikausia::AsetaRivit(const QList<SamaKausiRivi>& rivit)
{
    // The copy supplies the database of each row on acceptance. Row i of the grid stands for
    // rivit_[i], so sorting the grid or inserting rows would send labels to the wrong databases.
    rivit_ = rivit;
    grid->setRowCount(int(rivit.size()));
    for (int i = 0; i < rivit.size(); ++i) {
        const QString arvot[] = {rivit[i].yritys, rivit[i].tilikausi, rivit[i].tietokanta};
        for (int c = 0; c < 3; ++c) {
            auto* it = new QTableWidgetItem(arvot[c]);
            // Only column 1, the period label, stays editable; the other two columns just identify
            // the row.
            if (c != 1)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            grid->setItem(i, c, it);
        }
    }
}

void formSamojaTilikausia::cmndValmis_Click()
{
    gPeruttu = 0;
    // While a cell is being typed in, the focus is in an editor inside the grid, not in the grid
    // itself. Without this step item->text() below would still give the old label.
    if (QWidget* e = grid->focusWidget(); e && e != grid)
        grid->setFocus();  // commits the open edit
    grid->setCurrentItem(nullptr);
    QStringList nimet;
    QList<KausiNimi> kaudet;
    for (int i = 0; i < rivit_.size(); ++i) {
        const QString t = grid->item(i, 1) ? grid->item(i, 1)->text() : QString();
        nimet << t;
        kaudet << KausiNimi{rivit_[i].tietokanta, t};
    }
    // A negative first index means that no two labels are equal. If some are, the default button
    // is No, and declining leaves before anything is written.
    if (EnsimmainenSamaPari(nimet).first >= 0) {
        if (MsgBox(QStringLiteral("Tilikausi-sarakkeessa on vieläkin samoja tekstejä. Haluatko silti jatkaa "
                                  "tilinpäätöstulosteiden tekoon?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Vieläkin samoja Tilikausi-tekstejä")) != vbYes) {
            Peru();
            return;
        }
        gSamojaKausiaValmis = -1;
    }
    // The labels that fail come back as a list for one message. The window still closes with
    // gPeruttu at 0, so a failed write does not count as a cancellation.
    const QStringList virheet = KirjoitaTilikaudenNimet(kaudet);
    if (!virheet.isEmpty())
        MsgBox(QStringLiteral("Näihin tilikausiin ei voitu kirjoittaa uutta tekstiä:\n\n") + virheet.join(QLatin1Char('\n')),
               vbOKOnly + vbExclamation);
    gPeruttu = 0;
    hide();
}

void formSamojaTilikausia::cmdPeruuta_Click()
{
    Peru();
}
