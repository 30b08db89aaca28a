#include "forms/modal.h"

#include <QDialog>
#include <utility>

void ShowModal(QDialog* dialog, std::function<void()> then) {
  dialog->setWindowModality(Qt::ApplicationModal);  // open() would block its parent's window only
  // Queued: the dialog is not destroyed from within its own closing.
  QObject::connect(
      dialog, &QDialog::finished, dialog,
      [dialog, then = std::move(then)] {
        delete dialog;
        if (then) then();
      },
      Qt::QueuedConnection);
  dialog->show();
}
