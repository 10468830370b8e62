#include "core/BasicLayer.h"

#include "core/GameManager.h"

CBasicLayer::CBasicLayer() { setKeypadEnabled(true); }

CBasicLayer::~CBasicLayer() = default;

void CBasicLayer::keyBackClicked() { CSingleton<CGameManager>::GetSingleton()->SetAppEndAlert(true); }
