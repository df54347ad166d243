#pragma once

class QLabel;
class QWidget;

// The band at the top of a window: the header picture with the title lying on it; the dark
// band keeps the title readable without a picture.
QWidget* headerBand(QWidget* parent, QLabel* picture, QLabel* title);

// Loads "principal.jpg" of the working directory into the picture when the file exists and
// reads; otherwise the picture keeps what it shows.
void loadHeaderPicture(QLabel* picture);
