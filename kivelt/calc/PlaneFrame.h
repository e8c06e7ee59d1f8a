// A small plane frame solved by the stiffness method: straight members with
// bending, shear and axial stiffness (Timoshenko), each with rigid zones at
// its ends, on nodes in one plane; some degrees of freedom prescribed. It
// serves the stiffness of a concrete wall with openings taken as a frame of
// its piers and bands.
#pragma once

#include <vector>

namespace planeframe {

// One node's three degrees of freedom: displacement along x and z, rotation.
enum Dof { kUx = 0, kUz = 1, kRot = 2 };

class Frame {
public:
    // The node at (x, z), made when there is none within 1e-9 of it.
    int Node(double x, double z);
    // A member from node a to node b; EA, EI, GAs its axial, bending and
    // shear stiffness; r1, r2 the lengths of its rigid zones at a and at b
    // (together less than the member's length; trimmed to 0.999 of it).
    void Member(int a, int b, double EA, double EI, double GAs, double r1 = 0.0, double r2 = 0.0);
    // Holds a degree of freedom at a value.
    void Prescribe(int node, Dof dof, double value);
    // Holds all three of a node's degrees of freedom: displacement ux along
    // x, none along z, no rotation.
    void Clamp(int node, double ux);

    // Solves for the free degrees of freedom; false when the free part of
    // the stiffness is not positive definite (a mechanism) or the frame is
    // empty. The reactions are then those at the prescribed ones.
    bool Solve();
    // The force at a node's degree of freedom (the reaction where it is
    // prescribed), after Solve.
    double Force(int node, Dof dof) const;
    double Displacement(int node, Dof dof) const;
    int NodeCount() const { return static_cast<int>(nodes_.size()); }

private:
    struct Point {
        double x, z;
    };
    struct Bar {
        int a, b;
        double EA, EI, GAs, r1, r2;
    };
    // The member's 6 x 6 stiffness in the plane's axes, for the degrees of
    // freedom of its two nodes.
    void GlobalStiffness(const Bar& m, double k[6][6]) const;

    std::vector<Point> nodes_;
    std::vector<Bar> bars_;
    std::vector<char> held_;
    std::vector<double> value_;
    std::vector<double> u_, force_;
};

}  // namespace planeframe
