#pragma once

class QLabel;
class QWidget;

// The band at the top of a window: the header picture with the title lying on it, and the
// window's mode label (such as "Novo" or "Alterar") after the title when there is one; the
// dark band keeps them readable without a picture.
QWidget* headerBand(QWidget* parent, QLabel* picture, QLabel* title, QLabel* mode = nullptr);

// Loads "principal.jpg" of the working directory into the picture when the file exists and
// reads; otherwise the picture keeps what it shows.
void loadHeaderPicture(QLabel* picture);
