/*
 * Binds the current company's keyword table to an editable grid and wires paste, copy, print and
 * close buttons to it. The grid, the clipboard buttons and the printout share one recordset,
 * opened here on the store that AsetaIskusanaRs hands out. The window owns that recordset but not
 * the store behind it.
 */
#include "entry/frmIskusana.h"

#include "common/globals.h"
#include "company/perustiedot.h"
#include "entry/iskusanat.h"
#include "output/leikepoydalta.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmIskusana::frmIskusana(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmIskusana"));
    setWindowTitle(QStringLiteral("Iskusanat tilinumeron etsimiseksi"));
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    auto* l = new QVBoxLayout(this);
    auto* napit = new QHBoxLayout;
    // Fills the member through the reference and appends the button to the row, so the order of
    // the calls is the order from left to right.
    const auto nappi = [&](QPushButton*& b, const char* nimi, const char* teksti) {
        b = new QPushButton(QString::fromUtf8(teksti), this);
        b->setObjectName(QString::fromLatin1(nimi));
        napit->addWidget(b);
    };
    nappi(cmdLeikepoydalta, "cmdLeikepoydalta", "Liitä l&eikepöydältä");
    nappi(cmdLeikepoydalle, "cmdLeikepoydalle", "&Leikepöydälle");
    nappi(cmdPaperille, "cmdPaperille", "&Paperille");
    nappi(cmdSulje, "cmdSulje", "&Sulje");
    l->addLayout(napit);
    grdIskusana = new DataGrid(this);
    grdIskusana->setObjectName(QStringLiteral("grdIskusana"));
    l->addWidget(grdIskusana);
    // Must come before the recordset is opened: the call also creates the table `Iskusanat` when
    // it is missing.
    Tietokanta& db = AsetaIskusanaRs();
    datIskusana_ = std::make_unique<Tietue>(db, QStringLiteral("Iskusanat"));
    grdIskusana->SetAllowAddNew(true);
    grdIskusana->SetAllowDelete(true);
    grdIskusana->SetAllowUpdate(true);
    grdIskusana->AsetaTietue(datIskusana_.get());
    connect(cmdSulje, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmdLeikepoydalle, &QPushButton::clicked, this, [this] { se_RsLeikepoydalle(*datIskusana_); });
    connect(cmdLeikepoydalta, &QPushButton::clicked, this, [this] {
        if (se_RsLeikepoydalta(*datIskusana_)) {
            // Reread before redrawing, so that the grid shows the pasted rows; a paste that
            // reports false leaves both alone.
            datIskusana_->Requery();
            grdIskusana->Refresh();
        }
    });
    connect(cmdPaperille, &QPushButton::clicked, this, [this] {
        QString leveydet, koodit;
        se_RsPaperilleYksinkertainen(*datIskusana_, QStringLiteral("Iskusanat tilinumeron etsimiseksi"),
                                     YrNimiRuudulla(), QString(), QString(), leveydet, koodit, QString(), 10,
                                     QString());
    });
    resize(520, 400);
}

frmIskusana::~frmIskusana()
{
    // Members are destroyed before QWidget deletes its children, so without this the grid would
    // outlive the recordset it points to.
    grdIskusana->AsetaTietue(nullptr);
}
