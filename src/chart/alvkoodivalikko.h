#pragma once
// The VAT-code pick menu "&ALV-koodit" that the chart editor, the add-account
// and the change-account windows share: a tree of purchases and sales whose
// every item writes its code. The variants differ in a few captions and in
// the import branch, which the chart editor lacks.
#include <QString>
#include <functional>

class QMenu;
class QWidget;

// Mallikartta: the model chart editor's tree, the chart editor's with the
// import branch and "kanta 25,5" under the sales VAT debt.
enum class AlvValikonMuoto { Tilikartta, LisaaTili, VaihdaTilinNimi, Mallikartta };

// Builds the menu (objectName "menuALVkoodit", items named as the system
// names them) into `valikko`; a chosen item calls `valittu` with its code.
void RakennaALVkoodiValikko(QMenu* valikko, AlvValikonMuoto muoto, std::function<void(const QString&)> valittu);
