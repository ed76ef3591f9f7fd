#pragma once

#include "FluidPressureGrid.h"

#include <vector>

namespace platform
{

// Makes the grid's velocities divergence-free in the fluid cells: solves for the pressure with conjugate gradients
// preconditioned by modified incomplete Cholesky, starting from the pressure the grid carries over, then takes the
// pressure gradient off the open faces. Solid faces take the velocity of their solid, air cells hold zero pressure.
class FluidPressureSolver
{
  public:
    struct Result
    {
        int iterations = 0;
        // Largest remaining divergence, in 1/s.
        float residual = 0.0f;
    };

    // `correction` (0..1) is the share of a cell's excess density the step asks it to shed, so that drift in volume
    // does not build up.
    Result Solve(FluidPressureGrid& grid, float dt, float correction, float tolerance, int maxIterations);
    static void ApplyPressure(FluidPressureGrid& grid, float dt);

    std::size_t MemoryBytes() const;

  private:
    void BuildSystem(const FluidPressureGrid& grid, float dt, float correction);
    void Precondition(const FluidPressureGrid& grid, const std::vector<double>& in, std::vector<double>& out);
    // out = A in; returns in . out, summed in cell order.
    double Multiply(const FluidPressureGrid& grid, const std::vector<double>& in, std::vector<double>& out) const;

    // Per cell: diagonal, coupling to the right and upper neighbours (zero unless both are fluid), right-hand side,
    // preconditioner, and the couplings times the preconditioner, which every substitution uses.
    std::vector<double> m_diagonal;
    std::vector<double> m_right;
    std::vector<double> m_up;
    std::vector<double> m_rhs;
    std::vector<double> m_precon;
    std::vector<double> m_rightPrecon;
    std::vector<double> m_upPrecon;
    std::vector<double> m_pressure;
    std::vector<double> m_residual;
    std::vector<double> m_search;
    std::vector<double> m_z;
    std::vector<double> m_product;
    std::vector<double> m_scratch;
    // The cells solved for, in grid order.
    std::vector<int> m_cells;
};

} // namespace platform
