// Batched sprites without a shadow caster (see the include for the vertex layout).
//! keywords _NORMALMAP _EMISSION
//! include Korvanmere/Include/BillboardBatch
