#pragma once
// The whole window layer in one include: graphics, controls, forms, the
// application and Sleep.

#include "platform/Graphics.h"
#include "platform/Sleep.h"
#include "platform/TApplication.h"
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"
#include "platform/TForm.h"
#include "platform/TPaintBox.h"
