#pragma once

class QDialog;
class QLineEdit;

// The callers' side of a lookup: shows the dialog modally (after the caller has set its
// inputs) and writes the key it picked, the text of its `selecionado` label, into
// `target`. An empty key means nothing was picked and leaves `target` as it was. A dialog
// that cannot be read empties `target`; one that fails to show empties it and lets the error go on to the handler.
void pickInto(QDialog& dialog, QLineEdit& target);
