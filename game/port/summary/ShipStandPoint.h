#pragma once
// The deck view the camera returns to when the delivery summary has closed at a port; the one
// place the summary asks for it.
namespace tide {

class CameraStandPoint;
class Port;

CameraStandPoint* shipStandPointOf(Port& port);

}  // namespace tide
